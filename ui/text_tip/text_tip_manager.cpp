/*
 * Each Show call gets a tip from GetOrAddItem, places it if a position was given, and ends in
 * Present, which plays it and starts its return timer. The timer leads back through the tip's
 * Recycle to CacheItem, where the next request of that type finds it. Templates stay hidden and
 * serve only as sources for clones, so they must be registered before the first request.
 */
#include "ui/text_tip/text_tip_manager.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/engine/clone.h"
#include "platform/engine/engine_log.h"
#include "platform/engine/scene_object.h"
#include "runtime/extensions/quorv_object_extends.h"
#include "scene/camera_mgr.h"

namespace {

// The template registration refuses a missing one: the manager expects a
// template each time.
bool Refused(const TextTipItem* txt, const char* what) {
  if (txt && !txt->IsDestroyed()) return false;
  engine::EngineLog::Error(std::string("TextTipManager.") + what + ": the template is missing");
  return true;
}

}  // namespace

engine::Camera* TextTipManager::CameraUI() const {
  if (engine::Camera* c = cameraUI.Get()) return c;
  return CameraMgr::GetInstance()->uiCamera.Get();
}

engine::Camera* TextTipManager::Camera3D() const {
  if (engine::Camera* c = camera3D.Get()) return c;
  return CameraMgr::GetInstance()->sceneCamera.Get();
}

const engine::Camera& TextTipManager::RequireCamera(engine::Camera* camera, const char* kind) {
  // Throwing here lets Placed catch the failure and take the tip back before the caller sees the
  // error.
  if (!camera) throw std::runtime_error(std::string("TextTipManager: no ") + kind + " camera to place the tip with");
  return *camera;
}

void TextTipManager::SetCamera(engine::Camera* ui, engine::Camera* camera3d) {
  cameraUI = ui;
  camera3D = camera3d;
}

void TextTipManager::SetDefaultTextTip(TextTipItem* txt) {
  if (Refused(txt, "SetDefaultTextTip")) return;
  defaultTextItem = txt;
  txt->Hide();
}

void TextTipManager::SetTextType(int type, TextTipItem* txt) {
  if (Refused(txt, "SetTextType")) return;
  // A template registered under two types keeps the last one here; its clones are unaffected, as
  // GetOrAddItem sets theirs.
  txt->type = type;
  txt->Hide();
  texts[type] = txt;
}

TextTipItem* TextTipManager::GetItemInCache(int type, bool isRemove) {
  // Destroyed tips never come back; drop them on the way.
  std::erase_if(caches, [](const engine::Ref<TextTipItem>& item) { return !item; });
  for (auto it = caches.begin(); it != caches.end(); ++it) {
    TextTipItem* item = it->Get();
    if (item->type != type) continue;
    // The erase invalidates the iterator; item was read out before it and the loop is left at
    // once.
    if (isRemove) caches.erase(it);
    return item;
  }
  return nullptr;
}

TextTipItem* TextTipManager::Template(int type) const {
  // With a template only for type 2, a request for type 5 falls through to the default, as does
  // type 2 once its template is destroyed.
  if (auto it = texts.find(type); it != texts.end() && it->second) return it->second.Get();
  return defaultTextItem.Get();
}

TextTipItem* TextTipManager::GetOrAddItem(int type) {
  if (TextTipItem* cached = GetItemInCache(type, true)) return cached;
  TextTipItem* original = Template(type);
  if (!original) {
    engine::EngineLog::Error(kMissingTemplate);
    throw std::runtime_error(kMissingTemplate);
  }
  // The clone shares the template's parent, which PlaceOver later uses as the space for the
  // anchored position.
  engine::SceneObject* source = original->GetSceneObject();
  engine::SceneObject* parent = source->Parent();
  engine::SceneObject* copy = engine::Instantiate(source, parent);
  if (!copy) throw std::runtime_error("TextTipManager: the template could not be cloned");
  QuorvObjectExtends::SetParentAndReset(copy, parent);
  auto* item = copy->Get<TextTipItem>();
  if (!item) {
    // Removed before the throw, so a failed request leaves no stray object in the scene.
    engine::DestroyImmediate(copy);
    throw std::runtime_error("TextTipManager: the template's clone has no TextTipItem");
  }
  item->InitManager(this);
  // Keyed by the requested type, so the clone serves that type again.
  item->type = type;
  return item;
}

void TextTipManager::CacheItem(TextTipItem* item) {
  if (!item || item->IsDestroyed()) return;
  // A tip can be recycled by hand and again by its timer. A second entry would let two requests
  // get the same tip.
  for (const auto& cached : caches) {
    if (cached.Get() == item) return;
  }
  item->Active(false);
  caches.emplace_back(item);
}

// A tip whose placement fails goes back to the cache instead of staying
// hidden outside it.
template <class Place>
TextTipItem* TextTipManager::Placed(int type, Place&& place) {
  // Outside the try: if no tip could be obtained, there is nothing to give back.
  TextTipItem* item = GetOrAddItem(type);
  try {
    place(*item);
  } catch (...) {
    CacheItem(item);
    throw;
  }
  return item;
}

void TextTipManager::Present(TextTipItem* item, const std::string& content) {
  // Callers place the tip before this, because Show restarts the tween from where the tip stands.
  item->Show(content);
  item->DelayRecycle();
}

// Nothing is placed here, so a reused tip appears where it was last left.
void TextTipManager::Show(const std::string& content, int type) { Present(GetOrAddItem(type), content); }

void TextTipManager::Show(const std::string& content, engine::Vector3 fromUIPos, int type) {
  Present(Placed(type, [&](TextTipItem& item) { item.SetFromPos(fromUIPos); }), content);
}

void TextTipManager::Show(const std::string& content, engine::Transform* fromUI, int type) {
  Show(content, fromUI, engine::Vector3(), type);
}

void TextTipManager::Show(const std::string& content, engine::Transform* fromUI, engine::Vector3 offset, int type) {
  Present(Placed(type, [&](TextTipItem& item) { item.SetFromPos(fromUI, offset); }), content);
}

void TextTipManager::Show3D(const std::string& content, engine::Transform* obj3D, int type) {
  Show3D(content, obj3D, engine::Vector3(), type);
}

void TextTipManager::Show3D(const std::string& content, engine::Transform* obj3D, engine::Vector3 offset, int type) {
  Present(Placed(type, [&](TextTipItem& item) { item.SetFrom3DPos(obj3D, offset); }), content);
}

void TextTipManager::Reset() {
  // Only references are dropped; no object is destroyed. A tip still showing keeps its pointer to
  // this manager and enters the emptied cache when its timer fires.
  cameraUI = {};
  camera3D = {};
  texts.clear();
  defaultTextItem = {};
  caches.clear();
}
