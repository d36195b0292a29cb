/*
 * Opens a tips panel under the clicked cell's row and shifts the rows below it. Init anchors the
 * panel and measures its height, ShowList returns to the closed state, and GetPoolsObj connects
 * each cell object to OnClickCell. That method updates the open state, resizes the content and
 * lays out all cells again, using the height taken in Init.
 */
#include "ui/circular/expand_tips_circular_scroll_view.h"

#include <algorithm>

#include "platform/engine/ui/button.h"
#include "platform/engine/ui/ui_rect.h"

namespace CircularScrollView {

using engine::SceneObject;
using engine::UIRect;

void ExpandTipsCircularScrollView::Init(CellCallback callBack, CellCallback onClickCallBack) {
  UICircularScrollView::Init(std::move(callBack), std::move(onClickCallBack));
  if (SceneObject* tips = m_ExpandTips.Get()) {
    tips->SetActive(false);
    if (UIRect* r = UIRect::Of(tips)) {
      r->SetPivot({0, 1});
      r->SetAnchors({0, 1}, {0, 1});
      r->SetAnchoredPosition({0, 0});
      if (UIRect* c = ContentRect()) r->SetSizeWithCurrentAnchors(UIRect::Axis::Horizontal, c->Size().x);
      m_ExpandTipsHeight = r->Size().y;
    }
  }
  if (UIRect* arrow = UIRect::Of(m_Arrow.Get())) {
    arrow->SetPivot({0.5f, 0.5f});
    arrow->SetAnchors({0, 0.5f}, {0, 0.5f});
  }
}

void ExpandTipsCircularScrollView::ShowList(int num) {
  UICircularScrollView::ShowList(num);
  lastClickCellName.reset();
  m_IsExpand = false;
  UIUtils::SetActive(m_ExpandTips.Get(), false);
  m_IsClearList = true;
}

SceneObject* ExpandTipsCircularScrollView::GetPoolsObj() {
  SceneObject* cell = UICircularScrollView::GetPoolsObj();
  // Cells return from the pool repeatedly, and a second listener on one would open and close the
  // panel in a single click.
  if (isAddedListener.insert(cell->InstanceId()).second) {
    auto* button = cell->Get<engine::Button>();
    if (!button) button = cell->Add<engine::Button>();
    engine::Ref<ExpandTipsCircularScrollView> self(this);
    engine::Ref<SceneObject> target(cell);
    button->onClick.AddListener([self, target] {
      if (self && target) self->OnClickCell(target.Get());
    });
  }
  return cell;
}

void ExpandTipsCircularScrollView::OnClickCell(SceneObject* cell) {
  if (!cell) return;
  // Clicking cell 2, then 5, then 5 again opens the panel, moves it and closes it.
  if (!m_IsExpand || lastClickCellName == cell->Name()) m_IsExpand = !m_IsExpand;
  lastClickCellName = cell->Name();
  const int index = IndexOfName(cell);
  const float W = m_CellObjectWidth, H = m_CellObjectHeight, S = m_Spacing, TS = m_TipsSpacing;
  // Counts the rows up to and including the clicked one: index 7 with 3 per row gives 7 / 3 + 1 =
  // 3, so rows 3 and later move.
  const int rowsAbove = index / Rows() + 1;
  if (SceneObject* tips = m_ExpandTips.Get()) {
    tips->SetActive(m_IsExpand);
    tips->Transform()->SetLocalPosition({0, -(TS + (S + H) * rowsAbove), 0});
  }
  if (UIRect* content = ContentRect()) {
    const float grown = m_ContentHeight + (m_IsExpand ? m_ExpandTipsHeight + TS : 0);
    content->SetSizeDelta({m_ContentWidth, std::max(m_PlaneHeight, grown)});
  }
  m_MinIndex = -1;
  for (size_t i = 0; i < m_CellInfos.size(); ++i) {
    CellInfo& info = m_CellInfos[i];
    const int r = static_cast<int>(i) / Rows(), c = static_cast<int>(i) % Rows();
    float y = H * r + S * (r + 1);
    // The usual gap S is replaced by one tips spacing above the panel and one below: with a panel
    // of 200, TS 20 and S 10 the shift is 40 + 200 - 10 = 230.
    if (m_IsExpand && r >= rowsAbove) y += 2 * TS + m_ExpandTipsHeight - S;
    info.pos = {c * (W + S), -y, 0};
    if (IsOutRange(info.pos)) {
      ParkEntry(info);
      continue;
    }
    NoteInView(static_cast<int>(i));
    if (!info.obj) {
      info.obj = GetPoolsObj();
      info.obj->SetName(std::to_string(i));
      Render(info.obj.Get());
    }
    PlaceCell(info.obj.Get(), info.pos);
  }
  if (SceneObject* arrow = m_Arrow.Get()) {
    engine::Vector3 p = arrow->Transform()->LocalPosition();
    // Half a cell width is added to the cell's x, so a cell at 110 that is 100 wide puts the arrow
    // at 160.
    p.x = cell->Transform()->LocalPosition().x + W / 2;
    arrow->Transform()->SetLocalPosition(p);
  }
  // index was read before the layout pass, which can park this object and reuse it under another
  // name.
  if (auto click = m_FuncOnClickCallBack) click(cell, index + 1);
}

}  // namespace CircularScrollView
