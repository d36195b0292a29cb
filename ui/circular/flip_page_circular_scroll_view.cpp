/*
 * Makes a scroll view settle on pages. ShowList fills m_ListPageValue with the normalized position
 * of each page; SetToPageIndex and OnEndDrag pick an entry as m_TargetPos, and OnFrame moves the
 * view toward it unless a drag is under way. Page indices are held from 0 and passed to the
 * callback from 1.
 */
#include "ui/circular/flip_page_circular_scroll_view.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/engine/frame_time.h"
#include "platform/engine/math.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/scroll_rect.h"
#include "platform/engine/ui/ui_rect.h"

namespace CircularScrollView {

using engine::SceneObject;

float FlipPageCircularScrollView::Position() const {
  engine::ScrollRect* s = ScrollView();
  if (!s) return 0;
  return Vertical() ? s->VerticalNormalizedPosition() : s->HorizontalNormalizedPosition();
}

void FlipPageCircularScrollView::SetPosition(float value) {
  engine::ScrollRect* s = ScrollView();
  if (!s) return;
  if (Vertical()) s->SetVerticalNormalizedPosition(value);
  else s->SetHorizontalNormalizedPosition(value);
}

void FlipPageCircularScrollView::ShowList(int num) {
  UICircularScrollView::ShowList(num);
  m_NavigationList.clear();
  // This counts the steps between pages: 5 cells with m_OnePageCount 1 give 4 steps and the page
  // values 0, 0.25, 0.5, 0.75 and 1.
  m_AllPageCount = MaxCount() - m_OnePageCount;
  m_ListPageValue.assign(1, 0.0f);
  if (num != 0 && m_AllPageCount >= 1) {
    for (int i = 1; i <= m_AllPageCount; ++i) m_ListPageValue.push_back(static_cast<float>(i) / m_AllPageCount);
  }
  if (m_IsOpenNavIcon && num >= 2) BuildIcons();
  TellPage(m_NowIndex + 1);
}

void FlipPageCircularScrollView::BuildIcons() {
  if (!m_ObjNavigation) {
    if (SceneObject* nav = GetSceneObject()->FindChild("m_ObjNavigation")) m_ObjNavigation = nav->Transform();
  }
  engine::Transform* parent = m_ObjNavigation.Get();
  if (!parent) return;
  SceneObject* parentObject = parent->GetSceneObject();
  const int n = MaxCount();
  for (int i = 0; i < n; ++i) {
    const std::string name = "icon" + std::to_string(i);
    // Icons are looked up by name first, so a repeated ShowList reuses the existing children
    // instead of stacking new ones.
    SceneObject* icon = parentObject->FindChild(name);
    if (!icon) icon = SceneObject::Create<engine::UIRect>(name, parentObject);
    auto* image = icon->Get<engine::Image>();
    if (!image) image = icon->Add<engine::Image>();
    image->sprite = i == 0 ? m_SelectIcon : m_NormalIcon;
    if (engine::UIRect* r = engine::UIRect::Of(icon)) r->SetSizeDelta({m_IconSize, m_IconSize});
    icon->Transform()->SetLocalScale(engine::Vector3::One());
    // n / 2 is an integer division: with spacing 5, five icons sit at -10 to 10, and four sit at
    // -10, -5, 0 and 5.
    icon->Transform()->SetLocalPosition({static_cast<float>(i - n / 2) * m_IconSpacing, 0, 0});
    m_NavigationList.emplace_back(image);
  }
}

void FlipPageCircularScrollView::MarkIcons(int page) {
  for (size_t i = 0; i < m_NavigationList.size(); ++i) {
    if (engine::Image* image = m_NavigationList[i].Get()) {
      image->sprite = static_cast<int>(i) == page ? m_SelectIcon : m_NormalIcon;
    }
  }
}

void FlipPageCircularScrollView::SetToPageIndex(int index) {
  // The list holds at least the value 0, so page 1 is accepted even before the first ShowList.
  if (index < 1 || index > static_cast<int>(m_ListPageValue.size())) {
    throw std::out_of_range("SetToPageIndex: page " + std::to_string(index) + " outside 1.." +
                            std::to_string(m_ListPageValue.size()));
  }
  m_IsDrag = false;
  m_NowIndex = index - 1;
  m_TargetPos = m_ListPageValue[static_cast<size_t>(m_NowIndex)];
  MarkIcons(m_NowIndex);
  TellPage(m_NowIndex + 1);
}

void FlipPageCircularScrollView::OnFrame() {
  if (m_IsDrag || !ScrollView()) return;
  const float now = Position();
  // A frame of 0.02 s at speed 5 covers 0.1 of the remaining distance. The clamp stops a long
  // frame from going past the target.
  const float step = engine::Clamp01(engine::FrameTime::DeltaTime() * m_SlideSpeed);
  const float next = now + (m_TargetPos - now) * step;
  if (next != now) SetPosition(next);
}

void FlipPageCircularScrollView::OnBeginDrag(engine::PointerEvent&) { m_IsDrag = true; }

void FlipPageCircularScrollView::OnEndDrag(engine::PointerEvent&) {
  m_IsDrag = false;
  if (m_ListPageValue.size() <= 1) return;
  const float pos = Position();
  const int last = static_cast<int>(m_ListPageValue.size()) - 1;
  int page = m_NowIndex;
  if (m_IsMaxRange) {
    float best = std::abs(pos - m_ListPageValue[0]);
    page = 0;
    for (int i = 1; i <= last; ++i) {
      const float d = std::abs(pos - m_ListPageValue[static_cast<size_t>(i)]);
      // The strict comparison lets the lower page win a tie. With steps of 0.25, a release at 0.3
      // is 0.05 from page 1 and picks it.
      if (d < best) {
        best = d;
        page = i;
      }
    }
  } else {
    // m_NowIndex can exceed the list after a ShowList with fewer pages, hence the clamp before
    // indexing. The move is one step at most: from page 1 at 0.25, a release at 0.9 goes to page
    // 2.
    const float at = m_ListPageValue[static_cast<size_t>(std::clamp(page, 0, last))];
    if (pos > at) ++page;
    else if (pos < at) --page;
    page = std::clamp(page, 0, last);
  }
  m_TargetPos = m_ListPageValue[static_cast<size_t>(page)];
  // m_LastIndex is the page of the previous drag end and starts at -1, so the first drag that gets
  // here reports its page even if it did not change.
  if (page != m_LastIndex) TellPage(page + 1);
  m_LastIndex = page;
  m_NowIndex = page;  // the chosen page is the current one from now on
  MarkIcons(page);
}

}  // namespace CircularScrollView
