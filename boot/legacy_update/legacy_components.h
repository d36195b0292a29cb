#pragma once
// The older updater's components by name, for scene descriptions.
namespace legacy_update {

// AssetsUpdateConfig (its settings "ResUrlIndexUrl" and "Appversion" written
// from the description), AssetsUpdateMgr, and Panel_AssetCheck (its parts as
// references, its two colours).
void RegisterComponents();

}  // namespace legacy_update
