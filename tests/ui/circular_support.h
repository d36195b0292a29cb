#pragma once
// A circular scroll view on an 800 x 600 overlay screen: the view (a hit
// image, a scroll view and the view component) centred at (400, 300), its
// content anchored to the top-left, and a cell template (a hit image) in it.
#include <string>
#include <vector>

#include "platform/engine/ui/scroll_rect.h"
#include "tests/ui/ui_input_support.h"
#include "ui/circular/ui_circular_scroll_view.h"

namespace uitest {

class CircularTest : public UiInputTest {
 protected:
  template <class V>
  V* MakeView(engine::Vector2 viewport, engine::Vector2 cellSize, bool vertical) {
    view = Element("view", {400, 300}, viewport);
    scroll = view->Add<engine::ScrollRect>();
    scroll->horizontal = !vertical;
    scroll->vertical = vertical;
    scroll->inertia = false;
    scroll->movementType = engine::ScrollRect::MovementType::Clamped;
    engine::SceneObject* c = engine::SceneObject::Create<engine::UIRect>("content", view);
    content = engine::UIRect::Of(c);
    if (vertical) {
      content->SetAnchors({0, 1}, {1, 1});
      content->SetSizeDelta({0, viewport.y});
    } else {
      content->SetAnchors({0, 0}, {0, 1});
      content->SetSizeDelta({viewport.x, 0});
    }
    content->SetPivot({0, 1});
    content->SetAnchoredPosition({0, 0});
    scroll->content = content;
    cell = Element("cell", {0, 0}, cellSize, c);
    engine::UIRect::Of(cell)->SetAnchors({0, 1}, {0, 1});  // a fixed size, from the top-left
    auto* v = view->Add<V>();
    v->m_Direction = vertical ? CircularScrollView::e_Direction::Vertical : CircularScrollView::e_Direction::Horizontal;
    return v;
  }
  void InitFiller(CircularScrollView::UICircularScrollView* v) {
    v->Init([this](engine::SceneObject* o, int index) { filled.push_back(index); });
  }
  // The live cells' indexes from their names, in content order.
  std::vector<int> Live() const {
    std::vector<int> out;
    for (engine::SceneObject* o : content->GetSceneObject()->Children()) {
      if (o->ActiveSelf() && o->Name().find('-') == std::string::npos && std::isdigit(o->Name()[0])) {
        out.push_back(std::stoi(o->Name()));
      }
    }
    std::sort(out.begin(), out.end());
    return out;
  }
  engine::SceneObject* Named(const std::string& name) const { return content->GetSceneObject()->FindChild(name); }
  engine::Vector3 At(const std::string& name) const { return Named(name)->Transform()->LocalPosition(); }
  int ContentChildren() const { return content->GetSceneObject()->ChildCount(); }
  // A tap in the middle of a cell (cells are placed by their top-left corner).
  void TapCell(const std::string& name) {
    engine::UIRect* r = engine::UIRect::Of(Named(name));
    auto corners = r->WorldCorners();
    Tap(engine::Vector2{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
  }
  // A press, moves (one a frame) and a release.
  void Drag(engine::Vector2 from, const std::vector<engine::Vector2>& path) {
    engine::PointerInput::Down(engine::kMouseLeftId, from);
    Frame();
    for (engine::Vector2 p : path) MoveTo(p);
    engine::PointerInput::Up(engine::kMouseLeftId, path.back());
    Frame();
  }

  engine::SceneObject* view = nullptr;
  engine::ScrollRect* scroll = nullptr;
  engine::UIRect* content = nullptr;
  engine::SceneObject* cell = nullptr;
  std::vector<int> filled;
};

}  // namespace uitest
