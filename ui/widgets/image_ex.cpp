/*
 * Keeps an image's sprite in line with the language text, using IsLoaded and pending_ to tell the
 * awaited load from outdated ones.
 */
#include "ui/widgets/image_ex.h"

#include "boot/resource_mgr.h"
#include "ui/language_manager.h"

ImageEx::Loader& ImageEx::SpriteLoader() {
  static Loader loader = [](engine::Image* image, const std::string& name, SpriteDone done) {
    AAHelper::ResourceMgr::SetSpriteAsync(image, name, std::move(done), false);
  };
  return loader;
}

void ImageEx::OnEnable() {
  engine::Image::OnEnable();
  ResetSprite(LanguageManager::GetInstance()->GetGameText(LanPicGUID));
}

void ImageEx::OnDisable() {
  pending_.clear();
  IsLoaded = false;
  engine::Image::OnDisable();
}

void ImageEx::ResetSprite(const std::string& spriteName) {
  if (spriteName.empty()) return;
  if (IsLoaded && spriteName == pending_) return;  // that very load is under way
  // Both are set before the loader runs, since a loader that calls back at once would otherwise
  // look stale.
  IsLoaded = true;
  pending_ = spriteName;
  engine::Ref<ImageEx> self(this);
  SpriteLoader()(this, spriteName, [self, spriteName](const std::shared_ptr<engine::Sprite>& loaded) {
    ImageEx* image = self.Get();
    // The image may be destroyed before its load completes.
    if (!image) return;
    if (!image->IsLoaded || image->pending_ != spriteName) {
      image->sprite = image->accepted_;  // stale: keep what the newer name showed
      return;
    }
    image->sprite = loaded;
    image->accepted_ = loaded;
    image->IsLoaded = false;
    image->pending_.clear();
  });
}
