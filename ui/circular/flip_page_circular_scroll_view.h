#pragma once
// A circular scroll view that snaps to pages: page k of n page steps sits at
// the normalized scroll position k / n (page 0 at 0: the left, or the bottom
// of a vertical list). While no drag is under way the position glides toward
// the target page by the fraction dt x m_SlideSpeed of the remaining distance
// each frame. At the end of a drag the page is the nearest one
// (m_IsMaxRange) or one step from the current page toward the position; the
// chosen page becomes the current one. Optional indicator icons "icon{i}"
// under "m_ObjNavigation" mark the current page.
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/ui/ui_assets.h"
#include "ui/circular/ui_circular_scroll_view.h"

namespace engine {
class Image;
}  // namespace engine

namespace CircularScrollView {

class FlipPageCircularScrollView : public UICircularScrollView {
 public:
  using PageCallback = std::function<void(int page)>;

  FlipPageCircularScrollView() : UICircularScrollView(engine::StepMask::Frame) {}

  int m_OnePageCount = 1;
  float m_SlideSpeed = 5;
  bool m_IsMaxRange = false;
  bool m_IsOpenNavIcon = false;
  float m_IconSize = 20;
  float m_IconSpacing = 5;
  std::shared_ptr<engine::Sprite> m_SelectIcon;
  std::shared_ptr<engine::Sprite> m_NormalIcon;
  engine::Ref<engine::Transform> m_ObjNavigation;
  // The page-change callback (page from 1); host code sets it.
  PageCallback m_FuncOnClickCallBack;

  using UICircularScrollView::ShowList;
  void ShowList(int num) override;
  void SetToPageIndex(int index) override;
  void OnBeginDrag(engine::PointerEvent& e) override;
  void OnEndDrag(engine::PointerEvent& e) override;

  int NowIndex() const { return m_NowIndex; }
  int AllPageCount() const { return m_AllPageCount; }
  float TargetPos() const { return m_TargetPos; }
  const std::vector<float>& PageValues() const { return m_ListPageValue; }
  const std::vector<engine::Ref<engine::Image>>& Icons() const { return m_NavigationList; }

 protected:
  void OnFrame() override;

 private:
  float Position() const;
  void SetPosition(float value);
  void MarkIcons(int page);
  void BuildIcons();
  void TellPage(int page) {
    if (auto tell = m_FuncOnClickCallBack) tell(page);
  }

  int m_AllPageCount = 0;
  int m_NowIndex = 0;
  int m_LastIndex = -1;
  bool m_IsDrag = false;
  float m_TargetPos = 0;
  std::vector<float> m_ListPageValue{0};
  std::vector<engine::Ref<engine::Image>> m_NavigationList;
};

}  // namespace CircularScrollView
