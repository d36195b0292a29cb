// The older resource facade: its empty loads and its pool-based
// instantiation and destruction.
#include "boot/res_mgr.h"
#include "script/binding/class_builder.h"
#include "script/binding/convert.h"

namespace binding::resources {

namespace {
using engine::SceneObject;

// The second argument is accepted in any form and ignored, so Load(name, type) does the same as
// Load(name).
engine::Object* Load(const std::string& name, v8::Local<v8::Value>) { return ResMgr::Load(name); }
engine::Object* LoadUntyped(const std::string& name) { return ResMgr::Load(name); }
// The type is dropped here too; the returned id is the one from ResMgr::LoadAsync.
int LoadAsync(const std::string& name, v8::Local<v8::Value>, AssetLoadDelegate cmp) {
  return ResMgr::LoadAsync(name, std::move(cmp));
}
int LoadAsyncUntyped(const std::string& name, AssetLoadDelegate cmp) { return ResMgr::LoadAsync(name, std::move(cmp)); }
// Takes the id by reference for callers that pass it that way; both Cancel entries end in the same
// ResMgr function.
void CancelRef(int32_t& id) { ResMgr::Cancel(id); }
// ResMgr::Instantiate is overloaded, so its bare address would be ambiguous. Each wrapper picks
// one overload through its argument list.
SceneObject* InstantiateAt(const std::string& name, engine::Vector3 position, engine::Quaternion rotation,
                           SceneObject* parent) {
  return ResMgr::Instantiate(name, position, rotation, parent);
}
SceneObject* InstantiateUnder(const std::string& name, SceneObject* parent) { return ResMgr::Instantiate(name, parent); }
SceneObject* InstantiateStays(const std::string& name, SceneObject* parent, bool stays) {
  return ResMgr::Instantiate(name, parent, stays);
}
// The object is a reference to a pointer, unlike the parents above, so the argument must be a
// variable and not a temporary.
void Destroy(SceneObject*& object, bool isCache) { ResMgr::Destroy(object, isCache); }
}  // namespace

// Nothing here registers the table. bind_resources.cpp declares this function and lists it in its
// own tables, so the name, namespace and signature must match there.
BindingTable ResMgrTable() {
  return Class<ResMgr>("ResMgr")
      .Ctor<>()
      .Static<&ResMgr::Init>("Init")
      .Static<&ResMgr::IsAssetExist>("IsAssetExist")
      .Static<&ResMgr::Reset>("Reset")
      .Static<&InstantiateAt>("Instantiate")
      .Static<&InstantiateUnder>("Instantiate")
      .Static<&InstantiateStays>("Instantiate")
      .Static<&LoadUntyped>("Load")
      .Static<&Load>("Load")
      .Static<&LoadAsyncUntyped>("LoadAsync")
      .Static<&LoadAsync>("LoadAsync")
      .Static<&ResMgr::Cancel>("Cancel")
      .Static<&CancelRef>("Cancel")
      .Static<&ResMgr::RemoveAsyncId>("RemoveAsyncId")
      .Static<&ResMgr::LoadBundle>("LoadBundle")
      .Static<&ResMgr::DestroyNoRef>("DestroyNoRef")
      .Static<&ResMgr::DestroyByCache>("DestroyByCache")
      .Static<&Destroy>("Destroy")
      .Static<&ResMgr::Release>("Release")
      .Static<&ResMgr::Unload>("Unload")
      .Static<&ResMgr::UnloadUnusedAssets>("UnloadUnusedAssets")
      .Static<&ResMgr::Update>("Update")
      .Static<&ResMgr::PrintLog>("PrintLog")
      .Build();
}

}  // namespace binding::resources
