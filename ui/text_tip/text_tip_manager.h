#pragma once
// Floating text tips by type. Each type may have its own template; the
// default template serves the others. A request reuses a finished tip of
// its type from the cache or clones the template beside it; the tip is
// placed, shown, and after its show time goes back to the cache.
//
// Clones take the requested type, so the default template's clones serve
// later requests of that type instead of piling up in the cache. A
// destroyed template counts as missing; destroyed tips are dropped from the
// cache when a request meets them.
#include <map>
#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/render/camera.h"
#include "runtime/singletons/singleton_base.h"
#include "ui/text_tip/i_text_tip_manager.h"
#include "ui/text_tip/text_tip_item.h"

namespace engine {
class Transform;
}

class TextTipManager : public SingletonBase<TextTipManager>, public ITextTipManager {
 public:
  static constexpr const char* kMissingTemplate = "TextTipItem can  not be null ,please add";

  engine::Ref<engine::Camera> cameraUI;
  engine::Ref<engine::Camera> camera3D;
  std::map<int, engine::Ref<TextTipItem>> texts;
  engine::Ref<TextTipItem> defaultTextItem;
  std::vector<engine::Ref<TextTipItem>> caches;

  // The set camera while alive, else the camera registry's.
  engine::Camera* CameraUI() const;
  engine::Camera* Camera3D() const;
  // The camera, or an error naming the kind when there is none.
  static const engine::Camera& RequireCamera(engine::Camera* camera, const char* kind);

  void SetCamera(engine::Camera* ui, engine::Camera* camera3d);
  // A missing template is refused with a logged error; nothing changes.
  void SetDefaultTextTip(TextTipItem* txt);
  void SetTextType(int type, TextTipItem* txt);

  void Show(const std::string& content, int type);
  void Show(const std::string& content, engine::Vector3 fromUIPos, int type);
  void Show(const std::string& content, engine::Transform* fromUI, int type);
  void Show(const std::string& content, engine::Transform* fromUI, engine::Vector3 offset, int type);
  void Show3D(const std::string& content, engine::Transform* obj3D, int type);
  void Show3D(const std::string& content, engine::Transform* obj3D, engine::Vector3 offset, int type);

  // A cached tip of the type, else a new clone of its template; with no
  // template at all, the error is logged and raised.
  TextTipItem* GetOrAddItem(int type);
  // The first living cached tip of the type (taken out when isRemove).
  TextTipItem* GetItemInCache(int type, bool isRemove);
  void CacheItem(TextTipItem* item) override;

  // Forgets templates, cameras and the cache (tests; scenes die between them).
  void Reset() override;

 private:
  TextTipItem* Template(int type) const;
  template <class Place>
  TextTipItem* Placed(int type, Place&& place);
  void Present(TextTipItem* item, const std::string& content);
};
