/*
 * Releases the held sprite at most once, because the reference is cleared afterwards.
 */
#include "scene/aa_sprite_destroy.h"

#include "boot/resource_mgr.h"

void AASpriteDestroy::ReleaseSprite() {
  if (engine::Object* held = sprite.Get()) AAHelper::ResourceMgr::ReleaseAsset(held);
  sprite.Reset();
}
