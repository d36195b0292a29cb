/*
 * Lays out collapsible groups of cells and gives objects to the cells that are in view. ShowList
 * parses the counts, fills m_ExpandInfos and places headers and cells; OnClickExpand recomputes
 * positions from the toggled group on, and ScrollRectListener compares the stored positions with
 * the view, both fetching and parking cells as needed. Headers and cells are recycled through
 * pools, so the name written on an object when it is used is what ties a click back to its group
 * and cell. CaptureLayout has to measure the header template before positions are computed.
 */
#include "ui/circular/expand_circular_scroll_view.h"

#include <stdexcept>

#include "platform/engine/clone.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/ui_rect.h"
#include "runtime/text/strict_int.h"

namespace CircularScrollView {

using engine::SceneObject;
using engine::UIRect;
using engine::Vector2;
using engine::Vector3;

namespace {
// Ceiling division: 5 cells with 3 per line give (5 + 2) / 3 = 2 lines, and 0 cells give 0. rows
// must be above 0.
int Lines(int count, int rows) { return (count + rows - 1) / rows; }

// Empty parts are kept, so "3||2" yields three parts with an empty one in the middle, and the
// result has at least one part.
std::vector<std::string> Split(const std::string& s) {
  std::vector<std::string> out;
  size_t start = 0;
  while (true) {
    const size_t bar = s.find('|', start);
    out.push_back(s.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (bar == std::string::npos) return out;
    start = bar + 1;
  }
}

int CountOf(const std::string& part) {
  auto n = text::ParseInt32(part);
  if (!n || *n < 0) throw std::invalid_argument("ShowList: \"" + part + "\" is not a cell count");
  return *n;
}
}  // namespace

void ExpandCircularScrollView::Init(GroupCallback callBack, GroupCallback onClickCallBack,
                                    ButtonCallback onButtonClickCallBack) {
  m_FuncOnButtonClickCallBack = std::move(onButtonClickCallBack);
  Init(std::move(callBack), std::move(onClickCallBack));
}

void ExpandCircularScrollView::Init(GroupCallback callBack, GroupCallback onClickCallBack) {
  // The base gets empty cell callbacks because this view reports through its own group callbacks,
  // which also carry the header and the group number.
  UICircularScrollView::Init(CellCallback{}, CellCallback{});
  m_FuncCallBackFunc = std::move(callBack);
  m_FuncOnClickCallBack = std::move(onClickCallBack);
}

void ExpandCircularScrollView::CaptureLayout() {
  UICircularScrollView::CaptureLayout();
  // The flag makes the header capture run once; a second run would measure a template already
  // moved as a header and put it in the pool again.
  if (buttonCaptured_) return;
  buttonCaptured_ = true;
  if (!m_ExpandButton) {
    if (SceneObject* content = Content()) m_ExpandButton = content->FindChild("Button");
  }
  SceneObject* header = m_ExpandButton.Get();
  UIRect* r = UIRect::Of(header);
  if (!r) return;
  m_ExpandButtonX = r->AnchoredPosition().x;
  m_ExpandButtonY = r->AnchoredPosition().y;
  // The template itself becomes the first pooled header, so its position is read above, before
  // ShowList can move it.
  SetPoolsButtonObj(header);
  m_ExpandButtonWidth = r->Size().x;
  m_ExpandButtonHeight = r->Size().y;
  if (UIRect* bg = UIRect::Of(header->FindChild("background"))) m_BackgroundOriginSize = bg->Size();
}

float ExpandCircularScrollView::GroupSize(int count) const {
  const float cell = Vertical() ? m_CellObjectHeight : m_CellObjectWidth;
  // Each line carries one spacing: cells 100 high with spacing 10 and 3 per line make a group of 5
  // cells (100 + 10) * 2 = 220 long.
  return (cell + m_Spacing) * static_cast<float>(Lines(count, Rows()));
}

// The expanded groups before `group`, each rounded up to whole lines.
float ExpandCircularScrollView::Extent(int group) const {
  float e = 0;
  for (int k = 0; k < group && k < static_cast<int>(m_ExpandInfos.size()); ++k) {
    const ExpandInfo& g = m_ExpandInfos[static_cast<size_t>(k)];
    if (g.isExpand) e += GroupSize(g.cellCount);
  }
  return e;
}

Vector3 ExpandCircularScrollView::HeaderPosition(int k) const {
  // With headers 60 high, spacing 10 and group 0 expanded to 220, header 1 lies at -(60 * 1 + 10 *
  // 2 + 220) = -300.
  const float S = m_Spacing, E = Extent(k);
  if (Vertical()) return {m_ExpandButtonX, -(m_ExpandButtonHeight * k + S * (k + 1) + E), 0};
  return {m_ExpandButtonWidth * k + S * (k + 1) + E, m_ExpandButtonY, 0};
}

Vector3 ExpandCircularScrollView::CellPosition(int k, int j) const {
  const float W = m_CellObjectWidth, H = m_CellObjectHeight, S = m_Spacing, E = Extent(k);
  // major is the line along the scroll direction and minor the place within it. With the header
  // and spacing sizes above, cells 100 square and 3 per line, cell 4 of group 0 has major 1 and
  // minor 1, giving x = 110 and y = -(100 + 20 + 70) = -190.
  const int major = j / Rows(), minor = j % Rows();
  if (Vertical()) {
    return {minor * (W + S), -(H * major + S * (major + 1) + (m_ExpandButtonHeight + S) * (k + 1) + E), 0};
  }
  return {W * major + S * (major + 1) + (m_ExpandButtonWidth + S) * (k + 1) + E, -(H * minor + S * minor), 0};
}

// Uses the sizes stored by ShowList: two headers of 60 with spacing 10 and one expanded group of
// 220 give 220 + 70 * 2 = 360.
float ExpandCircularScrollView::OuterLength() const {
  float length = 0;
  for (const ExpandInfo& g : m_ExpandInfos) length += g.isExpand ? g.size : 0;
  const float header = Vertical() ? m_ExpandButtonHeight : m_ExpandButtonWidth;
  return length + (m_Spacing + header) * static_cast<float>(m_ExpandInfos.size());
}

void ExpandCircularScrollView::SetContentLength(float length) {
  UIRect* content = ContentRect();
  if (!content) return;
  // The length is also kept in the field of the scroll axis, because OnClickExpand adjusts it by
  // one group's size instead of summing all groups again.
  content->SetSizeWithCurrentAnchors(Vertical() ? UIRect::Axis::Vertical : UIRect::Axis::Horizontal, length);
  (Vertical() ? m_ContentHeight : m_ContentWidth) = length;
}

void ExpandCircularScrollView::AddListenerOnce(SceneObject* o, bool header) {
  // Pooled objects pass here many times. Without the id check a header would collect several
  // listeners, and two of them would open and close its group in one click.
  if (!m_IsAddedListener.insert(o->InstanceId()).second) return;
  auto* button = o->Get<engine::Button>();
  if (!button) button = o->Add<engine::Button>();
  // The button's listener may outlive the view, so it holds both the view and the object by Ref
  // and tests them on each click.
  engine::Ref<ExpandCircularScrollView> self(this);
  engine::Ref<SceneObject> target(o);
  button->onClick.AddListener([self, target, header] {
    if (!self || !target) return;
    if (header) self->OnClickExpand(target.Get());
    else self->OnClickCell(target.Get());
  });
  // Headers are drawn in front of the cells.
  if (header) o->SetSiblingIndex(o->Parent() ? o->Parent()->ChildCount() - 1 : 0);
}

// Headers keep the template's anchors: the layout sets their anchored position.
void ExpandCircularScrollView::PlaceHeader(SceneObject* header, Vector3 pos) {
  if (UIRect* r = UIRect::Of(header)) r->SetAnchoredPosition({pos.x, pos.y});
}

void ExpandCircularScrollView::RenderGroup(int group, SceneObject* cell, int cellIndex) {
  SceneObject* header = m_ExpandInfos[static_cast<size_t>(group)].button.Get();
  // The callback is copied before the call, so it may replace m_FuncCallBackFunc while it runs.
  // The group index turns from 0-based to 1-based here.
  if (auto fill = m_FuncCallBackFunc) fill(header, cell, group + 1, cellIndex);
}

// The entry's pos must be set before this call. OnClickCell later parses the name written here, so
// a cell named "1-4" is reported as group 2, cell 5.
void ExpandCircularScrollView::FetchCell(int k, int j) {
  CellInfo& info = m_ExpandInfos[static_cast<size_t>(k)].cellInfos[static_cast<size_t>(j)];
  SceneObject* cell = GetPoolsObj();
  info.obj = cell;
  PlaceCell(cell, info.pos);
  cell->SetName(std::to_string(k) + "-" + std::to_string(j));
  AddListenerOnce(cell, false);
  RenderGroup(k, cell, j + 1);
}

// Gives up the header and cell objects but keeps the group records, which is how isExpand can
// survive the next ShowList.
void ExpandCircularScrollView::ClearCell() {
  if (!m_IsInited) return;
  for (ExpandInfo& g : m_ExpandInfos) {
    if (SceneObject* b = g.button.Get()) SetPoolsButtonObj(b);
    g.button = nullptr;
    for (CellInfo& c : g.cellInfos) ParkEntry(c);
  }
}

void ExpandCircularScrollView::ShowList(const std::string& numStr) {
  RequireInit("ShowList");
  ClearCell();
  const std::vector<std::string> parts = Split(numStr);
  std::vector<int> counts;
  for (const std::string& p : parts) counts.push_back(CountOf(p));  // all checked before anything changes
  // Going from "3|5" to "4|1" keeps both expanded states, while "3|5|2" rebuilds the records and
  // starts all three groups from m_IsExpand.
  if (!m_IsInited || counts.size() != m_ExpandInfos.size()) {
    m_ExpandInfos.assign(counts.size(), ExpandInfo{});
    for (ExpandInfo& g : m_ExpandInfos) g.isExpand = m_IsExpand;
  }
  for (size_t k = 0; k < counts.size(); ++k) {
    ExpandInfo& g = m_ExpandInfos[k];
    g.cellCount = counts[k];
    g.size = GroupSize(g.cellCount);
    g.cellInfos.assign(static_cast<size_t>(g.cellCount), CellInfo{});
  }
  for (int k = 0; k < static_cast<int>(counts.size()); ++k) {
    // Headers are not culled: each group holds a header object even when it lies outside the view.
    SceneObject* header = GetPoolsButtonObj();
    ExpandInfo& g = m_ExpandInfos[static_cast<size_t>(k)];
    // Stored before the cells are fetched, since RenderGroup and SetBackground read the header
    // back from this field.
    g.button = header;
    header->SetName(std::to_string(k));
    AddListenerOnce(header, true);
    PlaceHeader(header, HeaderPosition(k));
    if (g.isExpand) {
      for (int j = 0; j < g.cellCount; ++j) {
        g.cellInfos[static_cast<size_t>(j)].pos = CellPosition(k, j);
        if (!IsOutRange(g.cellInfos[static_cast<size_t>(j)].pos)) FetchCell(k, j);
      }
    }
    SetBackground(k);
    RenderGroup(k, nullptr, -1);
  }
  SetContentLength(OuterLength());
  m_IsInited = true;
}

void ExpandCircularScrollView::RequireGroup(int n) const {
  if (n < 1 || n > static_cast<int>(m_ExpandInfos.size())) {
    throw std::out_of_range("OnClickExpand: group " + std::to_string(n) + " outside 1.." +
                            std::to_string(m_ExpandInfos.size()));
  }
}

void ExpandCircularScrollView::OnClickExpand(SceneObject* button) {
  if (!button) return;
  const int n = IndexOfName(button) + 1;
  OnClickExpand(n);
  // Called after the toggle, so the callback receives the new state. A group number out of range
  // has already thrown in OnClickExpand(n).
  if (auto tell = m_FuncOnButtonClickCallBack) tell(n, m_ExpandInfos[static_cast<size_t>(n - 1)].isExpand, button);
}

void ExpandCircularScrollView::OnClickExpand(int n) {
  RequireGroup(n);
  const int g = n - 1;
  ExpandInfo& group = m_ExpandInfos[static_cast<size_t>(g)];
  group.isExpand = !group.isExpand;
  // The stored group size is added or taken away: a content length of 360 becomes 140 when a group
  // of 220 closes.
  SetContentLength((Vertical() ? m_ContentHeight : m_ContentWidth) + (group.isExpand ? group.size : -group.size));
  // Groups before the toggled one keep their positions, so the pass starts at g. The flag has to
  // be flipped first because Extent reads it for the groups that follow.
  for (int k = g; k < static_cast<int>(m_ExpandInfos.size()); ++k) {
    ExpandInfo& info = m_ExpandInfos[static_cast<size_t>(k)];
    if (SceneObject* header = info.button.Get()) PlaceHeader(header, HeaderPosition(k));
    for (int j = 0; j < info.cellCount; ++j) {
      CellInfo& cell = info.cellInfos[static_cast<size_t>(j)];
      if (!info.isExpand) {
        ParkEntry(cell);
        continue;
      }
      cell.pos = CellPosition(k, j);
      if (IsOutRange(cell.pos)) {
        ParkEntry(cell);
      } else if (!cell.obj) {
        FetchCell(k, j);
      } else {
        // A cell that stays in view is only moved; the fill callback is not run for it again,
        // unlike in FetchCell.
        PlaceCell(cell.obj.Get(), cell.pos);
        cell.obj->SetName(std::to_string(k) + "-" + std::to_string(j));
        AddListenerOnce(cell.obj.Get(), false);
      }
    }
  }
  SetBackground(g);
  RenderGroup(g, nullptr, -1);
}

void ExpandCircularScrollView::OnClickCell(SceneObject* cell) {
  if (!cell) return;
  const std::string& name = cell->Name();
  const size_t dash = name.find('-');
  // Without a dash the whole name goes to the group parse and index stays empty, so the name is
  // rejected below.
  auto group = text::ParseInt32(name.substr(0, dash));
  auto index = dash == std::string::npos ? std::nullopt : text::ParseInt32(name.substr(dash + 1));
  if (!group || !index) throw std::invalid_argument("the cell name \"" + name + "\" is not \"group-cell\"");
  RequireGroup(*group + 1);
  SceneObject* header = m_ExpandInfos[static_cast<size_t>(*group)].button.Get();
  if (auto click = m_FuncOnClickCallBack) click(header, cell, *group + 1, *index + 1);
}

void ExpandCircularScrollView::ScrollRectListener(Vector2) {
  const ViewWindow window = Window();  // one reading for the whole pass
  for (int k = 0; k < static_cast<int>(m_ExpandInfos.size()); ++k) {
    ExpandInfo& g = m_ExpandInfos[static_cast<size_t>(k)];
    if (!g.isExpand) continue;
    for (int j = 0; j < g.cellCount; ++j) {
      CellInfo& cell = g.cellInfos[static_cast<size_t>(j)];
      // Scrolling leaves cell.pos unchanged, so this pass needs no layout work. Collapsed groups
      // were skipped above because their cells hold stale or default positions.
      if (IsOutRange(cell.pos, window)) ParkEntry(cell);
      else if (!cell.obj) FetchCell(k, j);
    }
  }
}

void ExpandCircularScrollView::SetBackground(int k) {
  const ExpandInfo& g = m_ExpandInfos[static_cast<size_t>(k)];
  SceneObject* header = g.button.Get();
  UIRect* bg = header ? UIRect::Of(header->FindChild("background")) : nullptr;
  if (!bg) return;
  // A collapsed group gets the template's size back. An expanded vertical group of 220 with a
  // background of 60 and a margin of 5 gets 220 + 60 + 5 = 285, which covers the header and its
  // cells.
  Vector2 size = m_BackgroundOriginSize;
  if (g.isExpand && Vertical()) {
    if (g.size > 3) size = {m_BackgroundOriginSize.x, g.size + m_BackgroundOriginSize.y + m_BackgroundMargin};
  } else if (g.isExpand) {
    size = {g.size + m_BackgroundOriginSize.x + m_BackgroundMargin, m_BackgroundOriginSize.y};
  }
  bg->SetSizeWithCurrentAnchors(UIRect::Axis::Horizontal, size.x);
  bg->SetSizeWithCurrentAnchors(UIRect::Axis::Vertical, size.y);
}

SceneObject* ExpandCircularScrollView::GetPoolsButtonObj() {
  SceneObject* header = nullptr;
  if (!buttonPoolsObj.empty()) {
    // The Ref gives null when the pooled header has been destroyed; that entry is dropped and a
    // clone of the template is used instead.
    header = buttonPoolsObj.back().Get();
    buttonPoolsObj.pop_back();
  }
  if (!header) {
    if (!m_ExpandButton) throw std::logic_error("ShowList: no header template (set one or give the content a child \"Button\")");
    header = engine::Instantiate(m_ExpandButton.Get());
  }
  if (SceneObject* content = Content()) header->SetParent(content, true);
  header->Transform()->SetLocalScale(Vector3::One());
  header->SetActive(true);
  return header;
}

// A header must be handed in once per use: two pool entries for one object would make two groups
// share it. The caller clears its own reference.
void ExpandCircularScrollView::SetPoolsButtonObj(SceneObject* button) {
  if (!button) return;
  buttonPoolsObj.emplace_back(button);
  button->SetActive(false);
}

}  // namespace CircularScrollView
