/*
 * Fills a scrolling grid from a small set of reused scene objects. Init stores the callbacks and,
 * the first time, CaptureLayout measures the template and hooks the scroll event. ShowList then
 * makes one CellInfo per entry with its position, and each scroll event runs ScrollRectListener,
 * which trades objects between those entries and poolsObj. A cell's name carries its index from
 * placement to Render, so the two steps must stay in that order.
 */
#include "ui/circular/ui_circular_scroll_view.h"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/clone.h"
#include "platform/engine/ui/scroll_rect.h"
#include "platform/engine/ui/ui_rect.h"
#include "runtime/text/strict_int.h"

namespace CircularScrollView {

using engine::SceneObject;
using engine::UIRect;
using engine::Vector2;
using engine::Vector3;

void UIUtils::SetActive(SceneObject* object, bool active) {
  if (object) object->SetActive(active);
}

// An empty onButton keeps the button callback set earlier, because DisposeAll, run by the
// two-argument Init, does not clear that one.
void UICircularScrollView::Init(CellCallback callBack, CellCallback onClickCallBack, ButtonCallback onButton) {
  if (onButton) m_FuncOnButtonClickCallBack = std::move(onButton);
  Init(std::move(callBack), std::move(onClickCallBack));
}

// DisposeAll runs first, so an empty onClickCallBack leaves no click callback rather than the
// previous one. Once the layout is captured, further calls only swap callbacks; a failed check in
// CaptureLayout leaves m_isInited false, so Init can be tried again.
void UICircularScrollView::Init(CellCallback callBack, CellCallback onClickCallBack) {
  DisposeAll();
  m_FuncCallBackFunc = std::move(callBack);
  if (onClickCallBack) m_FuncOnClickCallBack = std::move(onClickCallBack);
  if (!m_isInited) CaptureLayout();
}

namespace {
// The squared distance is compared, so anchors up to about 1e-5 apart count as equal and float
// rounding does not force a reset.
bool Same(Vector2 a, Vector2 b) { return (a - b).SqrMagnitude() < 1e-10f; }
}  // namespace

// Vertical lists keep top-left or top-stretched anchors, horizontal ones
// top-left or left-stretched; anything else becomes the stretched form.
void UICircularScrollView::CheckAnchor(UIRect* rect, bool vertical) {
  const Vector2 lo = rect->AnchorMin(), hi = rect->AnchorMax();
  if (vertical) {
    if (!((Same(lo, {0, 1}) && Same(hi, {0, 1})) || (Same(lo, {0, 1}) && Same(hi, {1, 1})))) {
      rect->SetAnchors({0, 1}, {1, 1});
    }
  } else if (!((Same(lo, {0, 1}) && Same(hi, {0, 1})) || (Same(lo, {0, 0}) && Same(hi, {0, 1})))) {
    rect->SetAnchors({0, 0}, {0, 1});
  }
}

void UICircularScrollView::CaptureLayout() {
  auto* scroll = Get<engine::ScrollRect>();
  if (!scroll) throw std::logic_error("Init: no scroll view on \"" + GetSceneObject()->Name() + "\"");
  UIRect* contentRect = scroll->content.Get();
  if (!contentRect) throw std::logic_error("Init: the scroll view has no content");
  SceneObject* content = contentRect->GetSceneObject();
  if (!m_CellGameObject) m_CellGameObject = content->Child(0);
  SceneObject* cell = m_CellGameObject.Get();
  if (!cell || !UIRect::Of(cell)) throw std::logic_error("Init: no cell template (set one or give the content a child)");
  m_ScrollRect = scroll;
  m_Content = content;
  m_ContentRectTrans = contentRect;
  rectTrans = UIRect::Of(GetSceneObject());
  if (!rectTrans) throw std::logic_error("Init: the view is not a UI rectangle");
  // The template itself goes into the pool and can be handed out as a real cell. m_CellGameObject
  // still refers to it, so it must outlive the list for GetPoolsObj to clone more.
  SetPoolsObj(cell);

  UIRect* cellRect = UIRect::Of(cell);
  // A top-left pivot makes the cell's position its top-left corner, which GridPosition and
  // IsOutRange both assume. The size is read after CheckAnchor, so it is the size under the final
  // anchors.
  cellRect->SetPivot({0, 1});
  CheckAnchor(cellRect, Vertical());
  cellRect->SetAnchoredPosition({0, 0});
  m_CellObjectWidth = cellRect->Size().x;
  m_CellObjectHeight = cellRect->Size().y;
  m_PlaneWidth = rectTrans->Size().x;
  m_PlaneHeight = rectTrans->Size().y;
  m_ContentWidth = contentRect->Size().x;
  m_ContentHeight = contentRect->Size().y;
  contentRect->SetPivot({0, 1});
  CheckAnchor(contentRect, Vertical());
  m_isInited = true;

  // The listeners hold a Ref instead of this, so a scroll event that arrives after the view is
  // destroyed does nothing. RemoveAllListeners also drops handlers that other code put on this
  // scroll view before the first Init.
  engine::Ref<UICircularScrollView> self(this);
  scroll->onValueChanged.RemoveAllListeners();
  scroll->onValueChanged.AddListener([self](Vector2 v) {
    if (UICircularScrollView* view = self.Get()) view->ScrollRectListener(v);
  });
  // The arrows are looked at once here: one assigned after the first Init gets no scroll updates
  // from this hook, only the refresh at the end of ShowList.
  if (m_PointingFirstArrow || m_PointingEndArrow) {
    scroll->onValueChanged.AddListener([self](Vector2 v) {
      if (UICircularScrollView* view = self.Get()) view->OnDragListener(v);
    });
    OnDragListener({});
  }
}

// Tests m_isInited (layout captured), not m_IsInited, which differs only in case and means that
// ShowList has completed once.
void UICircularScrollView::RequireInit(const char* member) const {
  if (!m_isInited) throw std::logic_error(std::string(member) + ": the view has not been initialised (Init)");
}

// For example, with 3 per line, W 100, H 50, S 10 and index 7, major is 2 and minor is 1: vertical
// gives (110, -120), horizontal (220, -60).
Vector3 UICircularScrollView::GridPosition(int i) const {
  const float W = m_CellObjectWidth, H = m_CellObjectHeight, S = m_Spacing;
  const int major = i / Rows(), minor = i % Rows();
  if (Vertical()) return {minor * (W + S), -major * (H + S), 0};
  return {major * (W + S), -minor * (H + S), 0};
}

Vector2 UICircularScrollView::ContentAnchored() const {
  UIRect* c = ContentRect();
  return c ? c->AnchoredPosition() : Vector2{};
}

UICircularScrollView::ViewWindow UICircularScrollView::Window() const {
  return {ContentAnchored(), rectTrans ? rectTrans->Size() : Vector2{}};
}

// Both limits are inclusive, so a cell just touching an edge keeps its object. Vertical example
// with H 50, viewport height 300 and content at y 120: a cell at -60 gives 60 and is out, one at
// -420 gives -300 and is still in.
bool UICircularScrollView::IsOutRange(Vector3 pos, const ViewWindow& w) const {
  const Vector2 at = w.contentAt;
  const Vector2 view = w.viewSize;
  if (Vertical()) {
    const float v = pos.y + at.y;
    return v > m_CellObjectHeight || v < -view.y;
  }
  const float v = pos.x + at.x;
  return v < -m_CellObjectWidth || v > view.x;
}

int UICircularScrollView::IndexOfName(const SceneObject* cell) {
  auto n = text::ParseInt32(cell->Name());
  if (!n) throw std::invalid_argument("the cell name \"" + cell->Name() + "\" is not a number");
  return *n;
}

// The name is parsed before the filler is looked at, so a renamed cell throws even when no filler
// is set. A cell named "4" is filled with index 5.
void UICircularScrollView::Render(SceneObject* cell) {
  if (!cell) return;
  const int index = IndexOfName(cell);
  if (auto fill = m_FuncCallBackFunc) fill(cell, index + 1);  // a copy: the filler may call Init
}

void UICircularScrollView::PlaceCell(SceneObject* cell, Vector3 pos) {
  cell->Transform()->SetLocalPosition(pos);
}

// Clearing the reference matters: ScrollRectListener takes an entry without an object as not
// shown, and a kept reference would share an object the pool may hand to another cell.
void UICircularScrollView::ParkEntry(CellInfo& info) {
  if (SceneObject* o = info.obj.Get()) SetPoolsObj(o);
  info.obj = nullptr;
}

// Relies on ascending calls: the first sets the minimum, the last the maximum. Only ShowList calls
// it, so scrolling does not move these indices, and both stay -1 when nothing is in view.
void UICircularScrollView::NoteInView(int i) {
  if (m_MinIndex == -1) m_MinIndex = i;
  m_MaxIndex = i;
}

// Rebuilds the entries for the new count and renders each cell in view, including those already
// visible, unlike a scroll pass.
void UICircularScrollView::ShowList(int num) {
  RequireInit("ShowList");
  num = std::max(0, num);
  m_MinIndex = m_MaxIndex = -1;
  // Rounds up, so a partly filled line gets full space: 7 cells with 3 per line give (7 + 2) / 3 =
  // 3 lines, and 0 cells give 0.
  const int lines = (num + Rows() - 1) / Rows();
  UIRect* content = ContentRect();
  if (!content) throw std::logic_error("ShowList: the content is gone");
  const Vector2 setting = content->SizeDelta();
  if (Vertical()) {
    // The unclamped height is kept for the arrow test in OnDragListener, while the rectangle
    // itself is never smaller than the viewport. Each line counts one spacing, the last included:
    // 3 lines of 50 with spacing 10 give 180.
    m_ContentHeight = (m_Spacing + m_CellObjectHeight) * lines;
    m_ContentWidth = setting.x;
    content->SetSizeDelta({setting.x, std::max(m_ContentHeight, m_PlaneHeight)});
    // A new count scrolls back to the start, while a refresh with the same count keeps the offset.
    // This must precede the IsOutRange calls below, which read that offset, and the update of
    // m_MaxCount.
    if (num != m_MaxCount) content->SetAnchoredPosition({content->AnchoredPosition().x, 0});
  } else {
    m_ContentWidth = (m_Spacing + m_CellObjectWidth) * lines;
    m_ContentHeight = setting.y;
    content->SetSizeDelta({std::max(m_ContentWidth, m_PlaneWidth), setting.y});
    if (num != m_MaxCount) content->SetAnchoredPosition({0, content->AnchoredPosition().y});
  }

  std::vector<CellInfo> old = std::move(m_CellInfos);
  int keep = 0;
  // Entries below both counts keep their object and position; the rest are parked. Going from 10
  // to 6 keeps 0 to 5 and parks 6 to 9, and going from 6 to 10 parks none. With m_IsClearList, all
  // are parked and laid out anew.
  if (m_IsInited) {
    keep = m_IsClearList ? 0 : std::min(num, m_MaxCount);
    const int end = m_IsClearList ? static_cast<int>(old.size()) : m_MaxCount;
    for (int i = keep; i < end && i < static_cast<int>(old.size()); ++i) ParkEntry(old[static_cast<size_t>(i)]);
  }
  m_CellInfos.assign(static_cast<size_t>(num), CellInfo{});
  for (int i = 0; i < num; ++i) {
    CellInfo& info = m_CellInfos[static_cast<size_t>(i)];
    if (i < keep && i < static_cast<int>(old.size())) {
      info = old[static_cast<size_t>(i)];
    } else {
      info.pos = GridPosition(i);
    }
    if (IsOutRange(info.pos)) {
      ParkEntry(info);
      continue;
    }
    NoteInView(i);
    if (!info.obj) info.obj = GetPoolsObj();
    SceneObject* cell = info.obj.Get();
    PlaceCell(cell, info.pos);
    // The name must be set before Render, which reads the index back from it.
    cell->SetName(std::to_string(i));
    cell->SetActive(true);
    Render(cell);
  }
  m_MaxCount = num;
  m_IsInited = true;
  // The content size may have changed without a scroll event, so the arrows are refreshed here.
  OnDragListener({});
}

void UICircularScrollView::UpdateList() {
  for (size_t i = 0; i < m_CellInfos.size(); ++i) {
    SceneObject* cell = m_CellInfos[i].obj.Get();
    if (cell && !IsOutRange(m_CellInfos[i].pos)) Render(cell);
  }
}

// A valid index whose cell is out of view does nothing; that cell is filled when it next scrolls
// in.
void UICircularScrollView::UpdateCell(int index) {
  if (index < 1 || index > static_cast<int>(m_CellInfos.size())) {
    throw std::out_of_range("UpdateCell: index " + std::to_string(index) + " outside 1.." +
                            std::to_string(m_CellInfos.size()));
  }
  CellInfo& info = m_CellInfos[static_cast<size_t>(index - 1)];
  if (SceneObject* cell = info.obj.Get(); cell && !IsOutRange(info.pos)) Render(cell);
}

// The stored size serves only the minimum content size and the arrow test, since Window reads the
// live rectangle. After a resize, call this before ShowList.
void UICircularScrollView::UpdateSize() {
  if (!rectTrans) return;
  m_PlaneWidth = rectTrans->Size().x;
  m_PlaneHeight = rectTrans->Size().y;
}

// Cells that stay in view are not rendered again.
void UICircularScrollView::ScrollRectListener(Vector2) {
  const ViewWindow window = Window();  // one reading for the whole pass
  // Entries are visited in index order. Scrolling forward, the early cells are parked before later
  // ones need an object; scrolling back, the entering cells ask first, so the pool may have to
  // clone a few extra.
  for (size_t i = 0; i < m_CellInfos.size(); ++i) {
    CellInfo& info = m_CellInfos[i];
    const bool live = info.obj.Get() != nullptr;
    if (IsOutRange(info.pos, window)) {
      if (live) ParkEntry(info);
    } else if (!live) {
      SceneObject* cell = GetPoolsObj();
      info.obj = cell;
      PlaceCell(cell, info.pos);
      cell->SetName(std::to_string(i));
      Render(cell);
    }
  }
}

SceneObject* UICircularScrollView::GetPoolsObj() {
  SceneObject* cell = nullptr;
  if (!poolsObj.empty()) {  // a destroyed one is replaced by a clone, as with an empty pool
    cell = poolsObj.back().Get();
    poolsObj.pop_back();
  }
  if (!cell) {
    if (!m_CellGameObject) throw std::logic_error("GetPoolsObj: no cell template");
    cell = engine::Instantiate(m_CellGameObject.Get());
  }
  if (SceneObject* content = m_Content.Get()) cell->SetParent(content, true);
  // Set after the parent, so any scale left by the reparenting or by an earlier use is
  // overwritten.
  cell->Transform()->SetLocalScale(Vector3::One());
  cell->SetActive(true);
  return cell;
}

// Duplicates are not checked: an object parked twice would be handed to two cells, so a caller
// must drop its own reference as ParkEntry does.
void UICircularScrollView::SetPoolsObj(SceneObject* cell) {
  if (!cell) return;
  poolsObj.emplace_back(cell);
  cell->SetActive(false);
}

void UICircularScrollView::DisposeAll() {
  m_FuncCallBackFunc = nullptr;
  m_FuncOnClickCallBack = nullptr;
}

void UICircularScrollView::OnDragListener(Vector2) {
  engine::ScrollRect* scroll = m_ScrollRect.Get();
  if (!scroll) return;
  const float p = Vertical() ? scroll->VerticalNormalizedPosition() : scroll->HorizontalNormalizedPosition();
  // The extent is negative when the cells do not fill the viewport. Below 10 there is next to
  // nothing to scroll, so both arrows are hidden: content 305 in a viewport of 300 gives 5.
  const float extent = Vertical() ? m_ContentHeight - m_PlaneHeight : m_ContentWidth - m_PlaneWidth;
  SceneObject* first = m_PointingFirstArrow.Get();
  SceneObject* last = m_PointingEndArrow.Get();
  if (extent < 10) {
    UIUtils::SetActive(first, false);
    UIUtils::SetActive(last, false);
  } else if (p >= 0.9f) {
    UIUtils::SetActive(first, false);
    UIUtils::SetActive(last, true);
  } else if (p <= 0.1f) {
    UIUtils::SetActive(first, true);
    UIUtils::SetActive(last, false);
  } else {
    UIUtils::SetActive(first, true);
    UIUtils::SetActive(last, true);
  }
}

}  // namespace CircularScrollView
