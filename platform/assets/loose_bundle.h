#pragma once
// Bundle files opened straight from a folder, outside any package: the
// container in its decoded form (bundle_container.h), no scramble, no
// manifest. A bundle stays open while someone holds it; its assets are made
// on first load and kept until UnloadUnusedAssets drops those nothing holds.
//
// A file that is missing or is not a container gives no bundle: a missing
// file silently, a damaged one with a logged warning.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/asset_object.h"
#include "platform/assets/bundle_container.h"

namespace assets {

class LooseBundle {
 public:
  static std::shared_ptr<LooseBundle> LoadFromFile(const std::string& path);
  static std::shared_ptr<LooseBundle> FromBytes(std::string name, std::vector<uint8_t> bytes);

  const std::string& Name() const { return name_; }
  // The asset of that name (the stored name, or the bare file name without
  // folder and extension) of the class or one derived from it; null when
  // there is none.
  std::shared_ptr<AssetObject> LoadAsset(std::string_view name, const AssetClass& cls);
  // Stored names in bundle order.
  std::vector<std::string> GetAllAssetNames() const;
  // Drops the assets that only this bundle holds; they read as destroyed.
  size_t UnloadUnusedAssets();
  size_t LoadedAssetCount() const;

 private:
  LooseBundle(std::string name, std::vector<uint8_t> bytes, BundleView view)
      : name_(std::move(name)), bytes_(std::move(bytes)), view_(std::move(view)), made_(view_.Entries().size()) {}
  std::string name_;
  std::vector<uint8_t> bytes_;
  BundleView view_;
  std::vector<std::shared_ptr<AssetObject>> made_;
};

// An asynchronous open: the file is read on the worker thread and parsed on
// the main thread at the start of a later frame.
class LooseBundleRequest {
 public:
  bool IsDone() const { return done_; }
  // Null when the file was missing or damaged.
  std::shared_ptr<LooseBundle> Bundle() const { return bundle_; }

 private:
  friend class LooseBundles;
  bool done_ = false;
  std::shared_ptr<LooseBundle> bundle_;
};

class LooseBundles {
 public:
  static std::shared_ptr<LooseBundleRequest> LoadFromFileAsync(const std::string& path);
  // Every open bundle drops the assets nothing else holds. Returns how many.
  static size_t UnloadUnusedAssets();
  // The file name without folder and extension ("ui/Icons/coin.png" -> "coin").
  static std::string BareName(std::string_view stored);
};

}  // namespace assets
