#pragma once
// A circular scroll view of collapsible groups: each group has a header
// (named by its group index from 0) and a grid of cells ("k-j": group k,
// cell j) below it (beside it when horizontal). A header click expands or
// collapses its group and moves everything after it; only cells in view
// hold objects. ShowList("3|5|2") builds three groups of 3, 5 and 2 cells;
// their expanded states survive a ShowList with the same number of groups.
//
// Layout, with L(x) = the lines x cells take (x / m_Row rounded up), Hb/Wb
// the header size and E = (S + H) Σ L(count) over the expanded groups before
// group k ((S + W) Σ ... when horizontal):
//   vertical    header k at (X, -(Hb k + S (k + 1) + E)); cell j, r = j / row,
//               c = j % row, at (c (W + S), -(H r + S (r + 1) + (Hb + S)(k + 1) + E))
//   horizontal  header k at (Wb k + S (k + 1) + E, Y); cell j, q = j / row,
//               rr = j % row, at (W q + S (q + 1) + (Wb + S)(k + 1) + E, -(H rr + S rr))
// Each group's lines are rounded up on their own: rounding the running total
// instead would put a header on the previous group's last cell when groups
// end in part-filled lines. The content length along the scroll direction is
// the expanded groups' sizes plus (S + Hb) per group, set on every ShowList.
//
// Callbacks get (header, cell or null, group from 1, cell from 1 or -1 for
// the header itself).
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "ui/circular/ui_circular_scroll_view.h"

namespace CircularScrollView {

class ExpandCircularScrollView : public UICircularScrollView {
 public:
  struct ExpandInfo {
    engine::Ref<engine::SceneObject> button;
    bool isExpand = false;
    std::vector<CellInfo> cellInfos;
    float size = 0;
    int cellCount = 0;
  };
  using GroupCallback =
      std::function<void(engine::SceneObject* header, engine::SceneObject* cell, int group, int cellIndex)>;

  engine::Ref<engine::SceneObject> m_ExpandButton;
  float m_BackgroundMargin = 0;
  bool m_IsExpand = false;
  GroupCallback m_FuncCallBackFunc;
  GroupCallback m_FuncOnClickCallBack;

  using UICircularScrollView::Init;
  void Init(GroupCallback callBack) { Init(std::move(callBack), GroupCallback{}); }
  void Init(GroupCallback callBack, GroupCallback onClickCallBack);
  void Init(GroupCallback callBack, GroupCallback onClickCallBack, ButtonCallback onButtonClickCallBack);

  using UICircularScrollView::ShowList;
  void ShowList(const std::string& numStr) override;
  void ScrollRectListener(engine::Vector2 value) override;
  void OnClickCell(engine::SceneObject* cell) override;
  void OnClickExpand(engine::SceneObject* button) override;
  void OnClickExpand(int n);
  engine::SceneObject* GetPoolsButtonObj();
  void SetPoolsButtonObj(engine::SceneObject* button);
  void ClearCell();

  const std::vector<ExpandInfo>& ExpandInfos() const { return m_ExpandInfos; }
  int PooledButtonCount() const { return static_cast<int>(buttonPoolsObj.size()); }

 protected:
  // The base capture, then the header template (also for a view initialised
  // through the base's forms).
  void CaptureLayout() override;

 private:
  float Extent(int group) const;
  engine::Vector3 HeaderPosition(int group) const;
  engine::Vector3 CellPosition(int group, int cell) const;
  float GroupSize(int count) const;
  float OuterLength() const;
  void SetContentLength(float length);
  void AddListenerOnce(engine::SceneObject* o, bool header);
  static void PlaceHeader(engine::SceneObject* header, engine::Vector3 pos);
  void RenderGroup(int group, engine::SceneObject* cell, int cellIndex);
  void FetchCell(int group, int cell);
  void SetBackground(int group);
  void RequireGroup(int n) const;

  float m_ExpandButtonX = 0, m_ExpandButtonY = 0;
  float m_ExpandButtonWidth = 0, m_ExpandButtonHeight = 0;
  engine::Vector2 m_BackgroundOriginSize;
  bool buttonCaptured_ = false;
  std::vector<ExpandInfo> m_ExpandInfos;
  std::set<int64_t> m_IsAddedListener;  // by instance id
  std::vector<engine::Ref<engine::SceneObject>> buttonPoolsObj;  // top at the back
};

}  // namespace CircularScrollView
