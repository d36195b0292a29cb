/*
 * A tip is placed first, then shown, then handed back by a timer. Both ways of placing over an
 * object meet in PlaceOver and differ only in the camera that projects the target to the screen.
 * The manager is known only to tips that went through InitManager.
 */
#include "ui/text_tip/text_tip_item.h"

#include <stdexcept>

#include "platform/engine/render/camera.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/ui/rect_utility.h"
#include "platform/engine/ui/ui_rect.h"
#include "runtime/extensions/quorv_object_extends.h"
#include "runtime/timers/timer_manager.h"
#include "ui/text_tip/i_text_tip_manager.h"
#include "ui/text_tip/text_tip_manager.h"

void TextTipItem::OnCreate() {
  if (!txt) txt = Get<engine::Text>();
}

void TextTipItem::SetText(const std::string& content) {
  if (engine::Text* text = txt.Get()) text->SetText(content);
}

engine::SceneObject* TextTipItem::TextObject() const {
  // When the text sits on a child, only that child is switched and the tip's own object keeps its
  // state.
  engine::Text* text = txt.Get();
  return text ? text->GetSceneObject() : GetSceneObject();
}

void TextTipItem::Active(bool isShow) { TextObject()->SetActive(isShow); }

TextTipItem* TextTipItem::Show(const std::string& content) {
  // Activated first, so the text and animations are started on an active object.
  Active(true);
  SetText(content);
  Play();
  return this;
}

void TextTipItem::Play() {
  if (tween::TweenAnimation* t = tweenAnim.Get()) {
    t->Restart(true);
    t->Play();
  }
  if (engine::LegacyAnimation* a = animation.Get()) a->Play();
}

void TextTipItem::DelayRecycle(float time) {
  // The callback holds a reference instead of a bare this, so a tip destroyed before the time is
  // up is skipped.
  Core::Timers::TimerManager::Singleton()->Delay(Core::Timers::TimerTarget(this), time, [self = engine::Ref<TextTipItem>(this)] {
    if (TextTipItem* item = self.Get()) item->Recycle();
  });
}

void TextTipItem::Recycle() {
  // Does nothing for a tip without a manager, such as a template that was only registered.
  if (_manager) _manager->CacheItem(this);
}

void TextTipItem::SetFromPos(engine::Vector3 fromPos) { QuorvObjectExtends::SetAnchorPosition(this, fromPos.x, fromPos.y); }

void TextTipItem::SetFromPos(engine::Transform* fromTs, engine::Vector3 offset) {
  PlaceOver(fromTs, TextTipManager::Singleton().RequireCamera(TextTipManager::Singleton().CameraUI(), "UI"), offset);
}

void TextTipItem::SetFrom3DPos(engine::Transform* fromTs, engine::Vector3 offset) {
  PlaceOver(fromTs, TextTipManager::Singleton().RequireCamera(TextTipManager::Singleton().Camera3D(), "scene"), offset);
}

void TextTipItem::PlaceOver(engine::Transform* fromTs, const engine::Camera& worldCamera, engine::Vector3 offset) {
  if (!fromTs || fromTs->IsDestroyed()) throw std::invalid_argument("TextTipItem: the object to show over is missing");
  // Going back from screen to canvas takes the UI camera, even when the scene camera made the
  // screen point.
  const engine::Camera& ui = TextTipManager::Singleton().RequireCamera(TextTipManager::Singleton().CameraUI(), "UI");
  const engine::Vector2 screen = engine::RectUtility::WorldToScreenPoint(&worldCamera, fromTs->Position());
  engine::Vector2 local(0, 0);
  engine::SceneObject* parent = GetSceneObject()->Parent();
  const auto* parentRect = parent ? dynamic_cast<const engine::UIRect*>(parent->Transform()) : nullptr;
  // Without a parent rectangle, or when the point can't be converted, the tip lands at the offset
  // alone. Otherwise local (120, -40) with offset (0, 30) gives (120, -10).
  if (!parentRect || !engine::RectUtility::ScreenPointToLocalPointInRectangle(parentRect, screen, &ui, &local)) {
    local = {0, 0};
  }
  QuorvObjectExtends::SetAnchorPosition(this, local.x + offset.x, local.y + offset.y);
}
