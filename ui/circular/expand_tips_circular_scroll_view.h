#pragma once
// A vertical circular scroll view whose cells open a tips panel under their
// row when clicked: the rows below move down by the panel's height and two
// tips spacings (less one cell spacing), and the content grows by the
// panel's height and one tips spacing. A click on the cell clicked last, or
// any click while the panel is closed, opens or closes it; a click on
// another cell while it is open moves it there. Every ShowList parks all old
// cells first and closes the panel.
#include <optional>
#include <set>
#include <string>

#include "ui/circular/ui_circular_scroll_view.h"

namespace CircularScrollView {

class ExpandTipsCircularScrollView : public UICircularScrollView {
 public:
  engine::Ref<engine::SceneObject> m_ExpandTips;
  engine::Ref<engine::SceneObject> m_Arrow;
  float m_TipsSpacing = 0;

  using UICircularScrollView::Init;
  void Init(CellCallback callBack, CellCallback onClickCallBack) override;
  using UICircularScrollView::ShowList;
  void ShowList(int num) override;
  engine::SceneObject* GetPoolsObj() override;
  void OnClickCell(engine::SceneObject* cell) override;

  bool IsExpand() const { return m_IsExpand; }
  float ExpandTipsHeight() const { return m_ExpandTipsHeight; }

 private:
  float m_ExpandTipsHeight = 0;
  bool m_IsExpand = false;
  std::optional<std::string> lastClickCellName;
  std::set<int64_t> isAddedListener;  // by instance id
};

}  // namespace CircularScrollView
