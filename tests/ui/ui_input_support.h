#pragma once
// A screen of 800 x 600 pixels with an overlay canvas and an event system,
// and presses injected through the input module on the running frame loop.
#include <string>

#include "platform/engine/render/screen.h"
#include "platform/engine/testing.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/event_system.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/pointer_input.h"
#include "platform/engine/ui/ui_rect.h"

namespace uitest {

class UiInputTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    BuildScreen();
  }
  // A clean engine with a new screen, for the next case of a table.
  void Fresh() {
    engine::ResetForTests();
    BuildScreen();
  }
  void BuildScreen() {
    engine::Screen::SetSize(800, 600);
    canvas = engine::SceneObject::Create<engine::UIRect>("canvas");
    canvas->Add<engine::Canvas>();
    canvas->Add<engine::UIRaycaster>();
    engine::SceneObject::Create("events")->Add<engine::EventSystem>();
  }

  // A UI element of `size` centred at `centre` (screen pixels); with
  // `hittable`, an image the pointer hits.
  engine::SceneObject* Element(const std::string& name, engine::Vector2 centre, engine::Vector2 size,
                               engine::SceneObject* parent = nullptr, bool hittable = true) {
    engine::SceneObject* o = engine::SceneObject::Create<engine::UIRect>(name, parent ? parent : canvas);
    engine::UIRect* r = engine::UIRect::Of(o);
    r->SetSizeDelta(size);
    r->SetPosition(engine::Vector3(centre.x, centre.y, 0));  // overlay: world units are screen pixels
    if (hittable) o->Add<engine::Image>();
    return o;
  }
  static engine::Vector2 CentreOf(const engine::SceneObject* o) {
    engine::Vector3 p = o->Transform()->Position();
    return {p.x, p.y};
  }
  // Press and release in one frame.
  void Tap(engine::Vector2 at, int pointerId = engine::kMouseLeftId) {
    engine::PointerInput::Down(pointerId, at);
    engine::PointerInput::Up(pointerId, at);
    Frame();
  }
  void Tap(const engine::SceneObject* o, int pointerId = engine::kMouseLeftId) { Tap(CentreOf(o), pointerId); }
  void MoveTo(engine::Vector2 at, int pointerId = engine::kMouseLeftId) {
    engine::PointerInput::Move(pointerId, at);
    Frame();
  }

  engine::SceneObject* canvas = nullptr;
};

}  // namespace uitest
