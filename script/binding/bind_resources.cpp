// The script-facing loader and its shared load request, with the asset
// classes scripts name when they ask for a type.
//
// Awaitable loads reach scripts as promises: the task's continuation settles
// the promise on the main thread in a later frame step and runs the promise
// work at once. Asset classes cross as the bound constructors (CS.TextAsset,
// CS.SceneObject for templates) or as those names in a text.
//
// The tables declare themselves when the program starts; the library's users
// link this file through its anchor symbol (see CMakeLists.txt).
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "boot/load_request.h"
#include "boot/resource_mgr.h"
#include "platform/assets/asset_object.h"
#include "platform/assets/typed_assets.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/graphic.h"
#include "platform/js/script_engine.h"
#include "platform/js/script_error.h"
#include "platform/task/task.h"
#include "script/binding/class_builder.h"
#include "script/binding/convert_media.h"
#include "script/binding/registry.h"

extern "C" {
// A const at namespace scope is private to its file by default. This extern declaration gives the
// symbol outside linkage, so the linker can find it.
extern const int tavrin_binding_resource_tables;
// The name matters, not the value: a reference to it pulls this object out of a static library,
// and with it the start-up code at the end that registers the tables.
const int tavrin_binding_resource_tables = 1;
}

namespace binding {

using GameFramework::CoreSystem::LoadRequest;
using GameFramework::CoreSystem::OwnerRef;

namespace resources {

// The asset class a script asks a load for.
struct AssetClassArg {
  // Null means the value named no known class. The loads below dereference it without a test, so
  // they rely on Fits having turned such values away.
  const assets::AssetClass* cls = nullptr;
};

namespace {

// Script name of each class a load may ask for; a template is asked for by
// the scene-object class, as instances of it are scene objects.
struct NamedClass {
  const char* name;
  // A function and not a reference, so the table can be constexpr and the class is fetched only
  // when a load asks for it.
  const assets::AssetClass& (*cls)();
  // The bound class whose script constructor stands for this row. It can differ from the class
  // that is loaded, as in the SceneObject row.
  ClassInfo& (*bound)();
};
// A lookup stops at the first match, so names and bound classes must stay unique. Two rows may
// share a loaded class: TemplateAsset and SceneObject both lead to the template class.
constexpr NamedClass kAssetClasses[] = {
    {"Asset", &assets::AssetObject::StaticClass, &ClassInfo::Of<assets::AssetObject>},
    {"TextAsset", &assets::TextAsset::StaticClass, &ClassInfo::Of<assets::TextAsset>},
    {"BytesAsset", &assets::BytesAsset::StaticClass, &ClassInfo::Of<assets::BytesAsset>},
    {"TemplateAsset", &assets::TemplateAsset::StaticClass, &ClassInfo::Of<assets::TemplateAsset>},
    {"TextureAsset", &assets::TextureAsset::StaticClass, &ClassInfo::Of<assets::TextureAsset>},
    {"FontAsset", &assets::FontAsset::StaticClass, &ClassInfo::Of<assets::FontAsset>},
    {"CurveAsset", &assets::CurveAsset::StaticClass, &ClassInfo::Of<assets::CurveAsset>},
    {"SpriteAtlasAsset", &assets::SpriteAtlasAsset::StaticClass, &ClassInfo::Of<assets::SpriteAtlasAsset>},
    {"SkeletonDataAsset", &assets::SkeletonDataAsset::StaticClass, &ClassInfo::Of<assets::SkeletonDataAsset>},
    {"SceneObject", &assets::TemplateAsset::StaticClass, &ClassInfo::Of<engine::SceneObject>},
};

}  // namespace

// Resolves either form a script may use, so "TextAsset" and CS.TextAsset give the same class.
// Anything else gives null, which the converter below reports as not fitting.
const assets::AssetClass* AssetClassOf(HostState& s, v8::Local<v8::Value> v) {
  if (v->IsString()) {
    const std::string name = js::ToUtf8(s.Isolate(), v);
    // The comparison is exact, so "textasset" finds nothing. An unknown text ends here and is not
    // tried as a constructor.
    for (const NamedClass& entry : kAssetClasses)
      if (name == entry.name) return &entry.cls();
    return nullptr;
  }
  if (!v->IsFunction()) return nullptr;
  for (const NamedClass& entry : kAssetClasses) {
    const ClassInfo& cls = entry.bound();
    // The table test comes first, as a class that has not been bound has no constructor to
    // compare. The comparison is by identity, so a script class derived from CS.TextAsset does not
    // match.
    if (cls.Table() && s.Constructor(cls)->StrictEquals(v)) return &entry.cls();
  }
  return nullptr;
}

}  // namespace resources

template <>
struct Converter<resources::AssetClassArg> {
  // Fits and From each run the lookup; over a table this small the repeat costs little and nothing
  // needs to be kept between them.
  static bool Fits(HostState& s, v8::Local<v8::Value> v) { return resources::AssetClassOf(s, v) != nullptr; }
  static resources::AssetClassArg From(HostState& s, v8::Local<v8::Value> v) { return {resources::AssetClassOf(s, v)}; }
};

// A request handed to a script callback is the shared request's one wrapper.
template <>
struct Converter<LoadRequest> {
  static bool Fits(HostState&, v8::Local<v8::Value> v) {
    // HolderOf gives null for a value that wraps no host object, so it is tested before the class
    // is.
    Holder* h = HostState::HolderOf(v);
    return h && detail::HolderFits<LoadRequest>(*h);
  }
  static LoadRequest& From(HostState&, v8::Local<v8::Value> v) {
    // Valid only after Fits has accepted the value, since the holder is not tested again. The
    // result refers to the live request and not to a copy.
    return *static_cast<LoadRequest*>(HostState::HolderOf(v)->object);
  }
  static v8::Local<v8::Value> To(HostState& s, LoadRequest& request) {
    // A request owned by a shared pointer goes through that pointer's converter, so the wrapper
    // shares ownership. The lock fails for a request no shared pointer owns.
    if (auto shared = request.weak_from_this().lock()) return Converter<std::shared_ptr<LoadRequest>>::To(s, shared);
    // With no owner to pass, the wrapper does not keep the request alive; it may be used only
    // while the request exists.
    return s.WrapPlain(nullptr, &request, ClassInfo::Of<LoadRequest>());
  }
};

// An owner record reads as an opaque handle; an engine object written into
// the list becomes a weak record of it.
template <>
struct Converter<OwnerRef> {
  static bool Fits(HostState&, v8::Local<v8::Value> v) {
    Holder* h = HostState::HolderOf(v);
    // Accepts an engine object or a record that was read from a list earlier, so a script can
    // write back what it read.
    return h && (h->IsEngineObject() || h->cls == &ClassInfo::Of<OwnerRef>());
  }
  static OwnerRef From(HostState&, v8::Local<v8::Value> v) {
    Holder* h = HostState::HolderOf(v);
    // An engine object is reached through the holder's ref and a plain record through its object
    // pointer, so the two kinds must be told apart before either is read.
    if (h->IsEngineObject()) return OwnerRef::Of(h->ref.Get());
    return *static_cast<OwnerRef*>(h->object);
  }
  static v8::Local<v8::Value> To(HostState& s, const OwnerRef& owner) {
    // The wrapper owns a copy of its own, because the list entry may move or vanish while the
    // script still holds the handle.
    auto copy = std::make_shared<OwnerRef>(owner);
    return s.WrapPlain(copy, copy.get(), ClassInfo::Of<OwnerRef>());
  }
};

// An engine sprite handed to a completion callback.
template <>
struct Converter<std::shared_ptr<engine::Sprite>> {
  // Only this direction exists: sprites are handed to scripts as a shared pointer but not taken
  // back as one. The raw pointer is passed on, so the shared ownership ends here.
  static v8::Local<v8::Value> To(HostState& s, const std::shared_ptr<engine::Sprite>& sprite) {
    return Converter<engine::Sprite*>::To(s, sprite.get());
  }
};

namespace resources {
namespace {

// Turns a stored exception into the value a promise is rejected with. An exception_ptr can only be
// examined by throwing it again, so the pointer must not be null; Settle calls this for faulted
// tasks alone.
v8::Local<v8::Value> ReasonOf(v8::Isolate* isolate, std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const js::ScriptError& e) {
    // Prefers the value the script itself threw, so a catch block gets the same object back. When
    // it can't be recovered, an Error with the message takes its place.
    v8::Local<v8::Value> thrown = e.Thrown(isolate);
    if (!thrown.IsEmpty()) return thrown;
    return v8::Exception::Error(js::ToV8String(isolate, e.what()));
  } catch (const std::exception& e) {
    return v8::Exception::Error(js::ToV8String(isolate, e.what()));
  } catch (...) {
    // Something thrown that is not a std::exception has no message to read, yet the promise still
    // needs a reason.
    return v8::Exception::Error(js::ToV8String(isolate, "unknown host exception"));
  }
}

}  // namespace

// Settles a promise with a completed task: its value converted, or its error.
template <class T>
void Settle(const js::Value& held, const task::Task<T>& task) {
  // Asked before anything touches V8, since the task may complete after the script environment has
  // closed.
  js::ScriptEngine* engine = held.Engine();
  if (!engine || held.IsEmpty()) return;  // the environment is gone: nobody waits
  // Enters the engine first: the handles, the context and the TryCatch below all need it.
  js::ScriptEngine::Scope scope(*engine);
  v8::Isolate* isolate = scope.isolate();
  auto context = scope.context();
  auto resolver = held.Get(isolate).As<v8::Promise::Resolver>();
  // Catches script exceptions raised while the value is converted or the promise settled; they are
  // looked at after the try block.
  v8::TryCatch tryCatch(isolate);
  try {
    if (task.IsFaulted()) {
      resolver->Reject(context, ReasonOf(isolate, task.Error())).FromMaybe(false);
    } else {
      // Strips const and reference from the task's type, so a task of const X& uses the converter
      // for X. The conversion happens before the resolve, so a failure can still reject.
      v8::Local<v8::Value> value = Converter<std::remove_cvref_t<T>>::To(HostState::For(*engine), task.Result());
      // FromMaybe accepts a failed call without aborting; an exception it leaves behind is picked
      // up by the TryCatch.
      resolver->Resolve(context, value).FromMaybe(false);
    }
  } catch (const ScriptThrew&) {
  } catch (const std::exception& e) {
    // A C++ exception from the conversion becomes a rejection, so the awaiting script is not left
    // waiting for good.
    resolver->Reject(context, v8::Exception::Error(js::ToV8String(isolate, e.what()))).FromMaybe(false);
  }
  // ScriptThrew carries no value; the real exception sits in the TryCatch and is used here. If the
  // promise was already settled, this second call changes nothing.
  if (tryCatch.HasCaught()) resolver->Reject(context, tryCatch.Exception()).FromMaybe(false);
  // Runs the code waiting behind the await now. It is skipped while execution is being terminated,
  // when no script can run.
  if (!isolate->IsExecutionTerminating()) isolate->PerformMicrotaskCheckpoint();
}

}  // namespace resources

// A task a member returns: a script promise settled when it completes.
template <class T>
struct Converter<task::Task<T>> {
  // Joins a host task to a script promise: the promise goes back at once, and the continuation
  // settles it later through Settle.
  static v8::Local<v8::Value> To(HostState& s, const task::Task<T>& task) {
    v8::Local<v8::Promise::Resolver> resolver;
    // Creation fails when a script exception or a termination is pending, so ScriptThrew just
    // passes that on.
    if (!v8::Promise::Resolver::New(s.Context()).ToLocal(&resolver)) throw ScriptThrew{};
    // The local resolver lasts only as long as the current handle scope. This held value keeps it
    // reachable until the task completes.
    js::Value held(s.Engine(), resolver);
    // Captures both by value, because this call has returned by the time the continuation runs.
    task.ContinueWith([held, task] { resources::Settle(held, task); });
    return resolver->GetPromise();
  }
};

namespace resources {
namespace {

using AAHelper::ResourceMgr;
using Request = ResourceMgr::Request;
using AssetCallback = std::function<void(assets::AssetObject*)>;

// --- LoadRequest ---

std::shared_ptr<LoadRequest> MakeRequest(std::string name, std::shared_ptr<assets::AssetHandle> handle) {
  // Built with make_shared and not plain new, so weak_from_this can find an owner when the request
  // is later handed to a callback.
  return std::make_shared<LoadRequest>(std::move(name), std::move(handle));
}
std::shared_ptr<LoadRequest> MakeRequestWith(std::string name, std::shared_ptr<assets::AssetHandle> handle,
                                             LoadRequest::Callback callback) {
  return std::make_shared<LoadRequest>(std::move(name), std::move(handle), std::move(callback));
}

std::string AssetNameOf(LoadRequest& request) { return request.GetAssetName(); }
// Narrows the owner to engine::Object, so any bound engine object can hold or let go of a request.
void Require(LoadRequest& request, engine::Object* owner) { request.Require(owner); }
void Dequire(LoadRequest& request, engine::Object* owner) { request.Dequire(owner); }

// The two factories stand in for one constructor with an optional callback. Elements of _requires
// are owner records, which cross through the OwnerRef converter above.
BindingTable LoadRequestTable() {
  return Class<LoadRequest>("GameFramework.CoreSystem.LoadRequest")
      .CtorWith<&MakeRequest>()
      .CtorWith<&MakeRequestWith>()
      .Method<&LoadRequest::IsBadLoadRequest>("IsBadLoadRequest")
      .Method<&LoadRequest::IsUnused>("IsUnused")
      .Method<&LoadRequest::GetAsset>("GetAsset")
      .Method<&LoadRequest::LoadImmediate>("LoadImmediate")
      .Method<&LoadRequest::Invoke>("Invoke")
      .Method<&AssetNameOf>("GetAssetName")
      .Method<&LoadRequest::HasCallback>("HasCallback")
      .Method<&LoadRequest::AddCallback>("AddCallback")
      .Method<&LoadRequest::Release>("Release")
      .Method<&Require>("Require")
      .Method<&Dequire>("Dequire")
      .Field<&LoadRequest::AssetOpHandle>("AssetOpHandle")
      .Field<&LoadRequest::callbackList>("callbackList")
      .Field<&LoadRequest::_requires>("_requires")
      .Build();
}

// --- ResourceMgr ---

// The scripts' callback load asks for any asset.
void LoadAnyAsync(const std::string& name, engine::Object* owner, AssetCallback onCompleted) {
  // Asking for the base class leaves the kind of asset open; the callback gets it as a base
  // pointer.
  ResourceMgr::LoadAssetAsync(name, assets::AssetObject::StaticClass(), owner, std::move(onCompleted));
}
// Shares its script name with the callback load but takes a class in place of an owner. The
// returned task reaches the script as a promise.
task::Task<Request> LoadRequestAsync(const std::string& name, AssetClassArg type) {
  return ResourceMgr::LoadAssetAsync(name, *type.cls);
}
// Passes no class, so the choice is left to the two-argument LoadAssetRequest.
void LoadTemplateRequest(const std::string& name, std::function<void(Request)> onCompleted) {
  ResourceMgr::LoadAssetRequest(name, std::move(onCompleted));
}
void LoadTypedRequest(const std::string& name, AssetClassArg type, std::function<void(Request)> onCompleted) {
  ResourceMgr::LoadAssetRequest(name, *type.cls, std::move(onCompleted));
}

// Instantiate is overloaded, so each of these wrappers fixes one argument list that can be bound.
engine::Object* InstantiateAtOrigin(const Request& load) { return ResourceMgr::Instantiate(load); }
engine::Object* InstantiateUnder(const Request& load, engine::Transform* parent) {
  return ResourceMgr::Instantiate(load, parent);
}
engine::Object* InstantiateUnderKeeping(const Request& load, engine::Transform* parent, bool worldPositionStays) {
  return ResourceMgr::Instantiate(load, parent, worldPositionStays);
}
engine::Object* InstantiateAt(const Request& load, engine::Vector3 position, engine::Quaternion rotation,
                              engine::Transform* parent) {
  return ResourceMgr::Instantiate(load, position, rotation, parent);
}

using SpriteCallback = ResourceMgr::SpriteCallback;
// SetSpriteAsync differs by target type, and the wrappers select one each. Only the image form
// lets a script choose setNativeSize.
void SetImageSprite(engine::Image* target, const std::string& spName, SpriteCallback onCompleted, bool setNativeSize) {
  ResourceMgr::SetSpriteAsync(target, spName, std::move(onCompleted), setNativeSize);
}
void SetButtonSprite(engine::Button* target, const std::string& spName, SpriteCallback onCompleted) {
  ResourceMgr::SetSpriteAsync(target, spName, std::move(onCompleted));
}
void SetRendererSprite(engine::SpriteRenderer* target, const std::string& spName, SpriteCallback onCompleted) {
  ResourceMgr::SetSpriteAsync(target, spName, std::move(onCompleted));
}

// Entries with the same name are alternatives. The button and renderer forms of SetSpriteAsync
// take equally many arguments, so only the class of the target separates them.
BindingTable ResourceMgrTable() {
  return Class<ResourceMgr>("AAHelper.ResourceMgr")
      .Ctor<>()
      .Static<&LoadAnyAsync>("LoadAssetAsync")
      .Static<&LoadRequestAsync>("LoadAssetAsync")
      .Static<&LoadTemplateRequest>("LoadAssetRequest")
      .Static<&LoadTypedRequest>("LoadAssetRequest")
      .Static<&InstantiateAtOrigin>("Instantiate")
      .Static<&InstantiateUnder>("Instantiate")
      .Static<&InstantiateUnderKeeping>("Instantiate")
      .Static<&InstantiateAt>("Instantiate")
      .Static<&ResourceMgr::InstantiatePrefabAsync>("InstantiatePrefabAsync")
      .Static<&ResourceMgr::LoadAniCurveAsync_Tessar>("LoadAniCurveAsync_Tessar")
      .Static<&ResourceMgr::LoadTextAssetAsync_Tessar>("LoadTextAssetAsync_Tessar")
      .Static<&ResourceMgr::LoadFontAsync_Tessar>("LoadFontAsync_Tessar")
      .Static<&ResourceMgr::ReleaseAsset>("ReleaseAsset")
      .Static<&ResourceMgr::DestroyInstantiatePrefab>("DestroyInstantiatePrefab")
      .Static<&SetImageSprite>("SetSpriteAsync")
      .Static<&SetButtonSprite>("SetSpriteAsync")
      .Static<&SetRendererSprite>("SetSpriteAsync")
      .Static<&ResourceMgr::SetTextureAsync>("SetTextureAsync")
      .Static<&ResourceMgr::LoadTextAssetAsync>("LoadTextAssetAsync")
      .Static<&ResourceMgr::Resource_LoadText>("Resource_LoadText")
      .Static<&ResourceMgr::LoadAudioAsync>("LoadAudioAsync")
      .Static<&ResourceMgr::LoadCurveAsync>("LoadCurveAsync")
      .Static<&ResourceMgr::LoadSkeloSkeletonDataAssetAsync>("LoadSkeloSkeletonDataAssetAsync")
      .Static<&ResourceMgr::LoadMaterialAsync>("LoadMaterialAsync")
      .Static<&ResourceMgr::LoadNavMeshDataAsync>("LoadNavMeshDataAsync")
      .Build();
}

// --- the asset classes (engine stand-in types) ---

std::string AssetName(assets::AssetObject& asset) { return asset.Name(); }
std::string AssetAddress(assets::AssetObject& asset) { return asset.Address(); }
// Copies the type name into a string of its own, which the script value is then made from.
std::string AssetKind(assets::AssetObject& asset) { return std::string(assets::AssetTypeName(asset.Type())); }
std::string TextOf(assets::TextAsset& asset) { return std::string(asset.Text()); }
int TextLength(assets::TextAsset& asset) { return static_cast<int>(asset.Bytes().size()); }
int BytesLength(assets::BytesAsset& asset) { return static_cast<int>(asset.Bytes().size()); }
// Reads the name of the template inside the asset, which is a separate value from the asset's own
// name.
std::string TemplateName(assets::TemplateAsset& asset) { return asset.Template().Name(); }

// The classes below name this one as their base, so name, address and kind are declared once,
// here.
BindingTable AssetTable() {
  return Class<assets::AssetObject>("Asset", true)
      .NoCtor()
      .Property<&AssetName>("name")
      .Property<&AssetAddress>("address")
      .Property<&AssetKind>("kind")
      .Build();
}
BindingTable TextAssetTable() {
  return Class<assets::TextAsset>("TextAsset", true)
      .Base<assets::AssetObject>()
      .NoCtor()
      .Property<&TextOf>("text")
      .Property<&TextLength>("length")
      .Build();
}
BindingTable BytesAssetTable() {
  return Class<assets::BytesAsset>("BytesAsset", true)
      .Base<assets::AssetObject>()
      .NoCtor()
      .Property<&BytesLength>("length")
      .Build();
}
BindingTable TemplateAssetTable() {
  return Class<assets::TemplateAsset>("TemplateAsset", true)
      .Base<assets::AssetObject>()
      .NoCtor()
      .Property<&TemplateName>("templateName")
      .Build();
}

// --- typed assets ---

engine::Texture2D* AssetTexture(assets::TextureAsset& asset) { return asset.Texture(); }
std::shared_ptr<engine::Font> AssetFont(assets::FontAsset& asset) { return asset.Font(); }
float CurveEvaluate(assets::CurveAsset& asset, float time) { return asset.curve.Evaluate(time); }
float CurveDuration(assets::CurveAsset& asset) { return asset.curve.Duration(); }
int CurveLength(assets::CurveAsset& asset) { return asset.curve.Length(); }
engine::Texture2D* AtlasPage(assets::SpriteAtlasAsset& asset) { return asset.Page(); }
// Builds a new list on each read of spriteNames, so a script that loops over it should read it
// once and keep it.
std::vector<std::string> AtlasSpriteNames(assets::SpriteAtlasAsset& asset) {
  std::vector<std::string> names;
  for (const auto& sprite : asset.Sprites()) names.push_back(sprite->Name());
  return names;
}
// The sprite's rectangle on the page; null for a name the atlas lacks.
std::optional<engine::Rect> AtlasSpriteRect(assets::SpriteAtlasAsset& asset, std::string name) {
  auto sprite = asset.GetSprite(name);
  // A missing sprite is answered before its rectangle is read, as there is no object to ask.
  if (!sprite) return std::nullopt;
  return sprite->TextureRect();
}
// Data gives a pointer to const, but the bound type is not const. The cast shares the same
// ownership and copies nothing, so a change made through it would reach everyone who uses this
// skeleton.
std::shared_ptr<engine::SkeletonData> AssetSkeleton(assets::SkeletonDataAsset& asset) {
  return std::const_pointer_cast<engine::SkeletonData>(asset.Data());
}

BindingTable TextureAssetTable() {
  return Class<assets::TextureAsset>("TextureAsset", true)
      .Base<assets::AssetObject>()
      .NoCtor()
      .Property<&AssetTexture>("texture")
      .Build();
}
BindingTable FontAssetTable() {
  return Class<assets::FontAsset>("FontAsset", true)
      .Base<assets::AssetObject>()
      .NoCtor()
      .Property<&AssetFont>("font")
      .Build();
}
BindingTable CurveAssetTable() {
  return Class<assets::CurveAsset>("CurveAsset", true)
      .Base<assets::AssetObject>()
      .NoCtor()
      .Method<&CurveEvaluate>("Evaluate")
      .Property<&CurveDuration>("duration")
      .Property<&CurveLength>("length")
      .Build();
}
// spriteNames lists the names that GetSpriteRect takes; the rectangles refer to the page given by
// texture.
BindingTable SpriteAtlasAssetTable() {
  return Class<assets::SpriteAtlasAsset>("SpriteAtlasAsset", true)
      .Base<assets::AssetObject>()
      .NoCtor()
      .Property<&AtlasPage>("texture")
      .Property<&AtlasSpriteNames>("spriteNames")
      .Method<&AtlasSpriteRect>("GetSpriteRect")
      .Build();
}
BindingTable SkeletonDataAssetTable() {
  return Class<assets::SkeletonDataAsset>("SkeletonDataAsset", true)
      .Base<assets::AssetObject>()
      .NoCtor()
      .Property<&AssetSkeleton>("skeletonData")
      .Build();
}

}  // namespace
// Declared between the two unnamed namespaces on purpose: inside one, this would name a different
// function, private to this file, and the link would fail.
BindingTable ResMgrTable();  // bind_res_mgr.cpp
namespace {

using TableMaker = BindingTable (*)();
// Bases before the classes below them.
constexpr TableMaker kTables[] = {&AssetTable,          &TextAssetTable,        &BytesAssetTable,
                                  &TemplateAssetTable,  &TextureAssetTable,     &FontAssetTable,
                                  &CurveAssetTable,     &SpriteAtlasAssetTable, &SkeletonDataAssetTable,
                                  &LoadRequestTable,    &ResourceMgrTable,      &ResMgrTable};

// The bool exists so that its initializer runs at start-up. kTables is constexpr and therefore
// ready before it.
const bool kDeclared = [] {
  // Adds the tables in the order listed, so Asset is registered before the classes that name it as
  // their base. A new table takes effect once it is in that list.
  for (TableMaker make : kTables) Registry::Add(make());
  return true;
}();

}  // namespace
}  // namespace resources
}  // namespace binding
