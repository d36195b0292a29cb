#pragma once
// The engine objects a bundle's assets become. A load names the class it wants
// and gets the asset only when it is of that class or one derived from it.
//
//   AssetObject            any asset
//   ├─ TextAsset           text and bytes entries: the payload as text and bytes
//   ├─ TemplateAsset       a scene-object description that can be instantiated
//   ├─ SceneAsset          a whole scene description (loaded through LoadSceneAsync)
//   ├─ TextureAsset, FontAsset, CurveAsset, SpriteAtlasAsset, SkeletonDataAsset
//   │                      decoded payloads (typed_assets.h)
//   └─ BytesAsset          every other kind (sprites, audio, materials, ...)
//
// Asset objects belong to their package: they are destroyed (and read as null
// through engine::Ref) when the package unloads them.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/asset_type.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/scene_description.h"

namespace engine {
class SceneObject;
}

namespace assets {

// A runtime class tag: each asset class has one, naming its base.
struct AssetClass {
  std::string_view name;
  const AssetClass* base = nullptr;

  // True when this class is `other` or derives from it.
  bool IsA(const AssetClass& other) const;
};

class AssetObject : public engine::Object {
 public:
  static const AssetClass& StaticClass();
  virtual const AssetClass& Class() const { return StaticClass(); }
  bool IsA(const AssetClass& type) const { return Class().IsA(type); }

  // The kind stored in the bundle and the entry's name there.
  AssetType Type() const { return type_; }
  const std::string& Address() const { return address_; }

  // Marks the asset destroyed; the package calls it on unload.
  void Unload() {
    OnUnload();
    MarkDestroyed();
  }

 protected:
  // Gives back what the asset made (its textures) before it reads as destroyed.
  virtual void OnUnload() {}
  AssetObject(std::string name, std::string address, AssetType type)
      : engine::Object(std::move(name)), address_(std::move(address)), type_(type) {}

 private:
  std::string address_;
  AssetType type_;
};

class TextAsset : public AssetObject {
 public:
  TextAsset(std::string name, std::string address, AssetType type, std::vector<uint8_t> bytes)
      : AssetObject(std::move(name), std::move(address), type), bytes_(std::move(bytes)) {}
  static const AssetClass& StaticClass();
  const AssetClass& Class() const override { return StaticClass(); }

  std::string_view Text() const {
    return {reinterpret_cast<const char*>(bytes_.data()), bytes_.size()};
  }
  std::span<const uint8_t> Bytes() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
};

class BytesAsset : public AssetObject {
 public:
  BytesAsset(std::string name, std::string address, AssetType type, std::vector<uint8_t> bytes)
      : AssetObject(std::move(name), std::move(address), type), bytes_(std::move(bytes)) {}
  static const AssetClass& StaticClass();
  const AssetClass& Class() const override { return StaticClass(); }

  std::span<const uint8_t> Bytes() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
};

class TemplateAsset : public AssetObject {
 public:
  // The stored object is built at once: a loaded template is an inactive live object.
  TemplateAsset(std::string name, std::string address, engine::Template description)
      : AssetObject(std::move(name), std::move(address), AssetType::Template),
        template_(std::move(description)) {
    template_.Object();
  }
  static const AssetClass& StaticClass();
  const AssetClass& Class() const override { return StaticClass(); }

  const engine::Template& Template() const { return template_; }
  // A live clone of the stored object (see engine::Template::Clone).
  engine::SceneObject* Instantiate(engine::SceneObject* parent = nullptr, bool keepWorld = false) const;
  engine::SceneObject* Instantiate(engine::Vector3 position, engine::Quaternion rotation,
                                   engine::SceneObject* parent = nullptr) const;

 private:
  engine::Template template_;
};

class SceneAsset : public AssetObject {
 public:
  SceneAsset(std::string name, std::string address, engine::SceneDescription description)
      : AssetObject(std::move(name), std::move(address), AssetType::Scene),
        description_(std::move(description)) {}
  static const AssetClass& StaticClass();
  const AssetClass& Class() const override { return StaticClass(); }

  const engine::SceneDescription& Description() const { return description_; }

 private:
  engine::SceneDescription description_;
};

// The class the package makes for entries of a kind.
const AssetClass& AssetClassFor(AssetType type);

// The class a load of T asks for: LoadAssetAsync<TextAsset>("main").
template <class T>
const AssetClass& ClassOf() {
  return T::StaticClass();
}

}  // namespace assets
