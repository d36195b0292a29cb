#pragma once
// An image whose sprite name is the current language's text for LanPicGUID:
// each enable looks it up again and loads that sprite. A newer name
// supersedes a load under way, a completion for a superseded name is
// ignored (the sprite it set is put back), and disabling forgets the load,
// so a failed load never blocks later ones.
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/ui/graphic.h"

class ImageEx : public engine::Image {
 public:
  using SpriteDone = std::function<void(const std::shared_ptr<engine::Sprite>&)>;
  // The sprite loader (AAHelper.ResourceMgr.SetSpriteAsync, image form; tests
  // put a fake here): sets the sprite on the image, then calls back.
  using Loader = std::function<void(engine::Image* image, const std::string& name, SpriteDone done)>;
  static Loader& SpriteLoader();

  std::string LanPicGUID;
  bool IsLoaded = false;  // a load is under way

  void ResetSprite(const std::string& spriteName);
  const std::string& PendingName() const { return pending_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::string pending_;
  std::shared_ptr<engine::Sprite> accepted_;
};
