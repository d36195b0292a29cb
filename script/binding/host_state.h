#pragma once
// The per-engine side of the bindings: class templates made on first use, the
// wrapper of each host object (one per object: engine objects by instance id,
// plain host objects by address) and the installed entries.
//
// Wrappers are weak: once a script drops its last reference the entry goes
// with the garbage collector. A destroyed engine object's wrapper survives as
// long as scripts hold it and reads as missing. Everything held here is
// released by an environment clean-up hook while the isolate is still alive,
// so no V8 handle outlives its engine.
#include <cstdint>
#include <deque>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <v8.h>

#include "platform/engine/object.h"
#include "platform/js/script_engine.h"
#include "script/binding/binding_table.h"
#include "script/binding/class_info.h"
#include "script/binding/quick_value.h"

namespace binding {

// What a host-object wrapper points to (its first internal field).
class HostState;

struct Holder {
  const ClassInfo* cls = nullptr;
  // Engine objects.
  engine::Ref<engine::Object> ref;
  int64_t id = 0;
  // Plain host objects: the owner keeps it alive (empty for static singletons).
  std::shared_ptr<void> owner;
  void* object = nullptr;
  HostState* state = nullptr;

  bool IsEngineObject() const { return cls && cls->Kind() == ClassKind::EngineObject; }
  // The plain object, or the engine object while it is alive (else null).
  void* Live() const { return IsEngineObject() ? static_cast<void*>(ref.Get()) : object; }
};

class HostState {
 public:
  // The state of an engine, made on first use. Needs an active Scope.
  static HostState& For(js::ScriptEngine& engine);
  // The state of an isolate, or null before For().
  static HostState* Of(v8::Isolate* isolate);

  js::ScriptEngine& Engine() const { return engine_; }
  v8::Isolate* Isolate() const { return isolate_; }
  v8::Local<v8::Context> Context() const { return isolate_->GetCurrentContext(); }

  // The constructor template of a class (its bound table installed).
  v8::Local<v8::FunctionTemplate> Template(const ClassInfo& cls);
  v8::Local<v8::Function> Constructor(const ClassInfo& cls);

  // The one wrapper of an engine object, made on first use. The class is the
  // bound class of the object's dynamic type when there is one, else `cls`.
  v8::Local<v8::Object> WrapEngineObject(engine::Object* object, const ClassInfo& cls);
  // The one wrapper of a plain host object (owner may be empty for singletons).
  v8::Local<v8::Object> WrapPlain(std::shared_ptr<void> owner, void* object, const ClassInfo& cls);
  // Makes `self` (a construct call's receiver) the wrapper of a new object.
  void AttachPlain(v8::Local<v8::Object> self, std::shared_ptr<void> owner, void* object, const ClassInfo& cls);
  void AttachEngineObject(v8::Local<v8::Object> self, engine::Object* object, const ClassInfo& cls);

  // The holder behind a wrapper; null for anything else.
  static Holder* HolderOf(v8::Local<v8::Value> value);
  // The same for an object (a call's receiver), with no type check to make first.
  static Holder* HolderOf(v8::Local<v8::Object> object);

  // The number boxes shared by every bound member's script wrapper (see
  // out_wrapper.h): slot 0 is the hand-over word, slot 1 + i the value for
  // the box that is script argument i. Null until the first wrapper is made.
  double* NumberOuts() const { return numberOuts_; }
  // An engine value's script object of this class.
  bool IsValueOf(const ClassInfo& cls, v8::Local<v8::Value> value);

  // Interned property names; `name` must be a literal (cached by address).
  v8::Local<v8::String> Key(const char* name);

  // The host namespace object scripts see (CS / "jesk/host"), once made.
  v8::Global<v8::Object> hostNamespace;

  // Live wrappers (tests).
  size_t WrapperCount() const { return byId_.size() + byAddress_.size(); }

  HostState(const HostState&) = delete;
  HostState& operator=(const HostState&) = delete;

  // What an entry's function carries: the entry, its table and this state.
  struct InstalledEntry;

 private:
  struct Slot {
    std::unique_ptr<Holder> holder;
    v8::Global<v8::Object> wrapper;
  };

  explicit HostState(js::ScriptEngine& engine);
  ~HostState();
  static void CleanUp(void* state);
  static void WrapperGone(const v8::WeakCallbackInfo<Holder>& info);

  v8::Local<v8::FunctionTemplate> Build(const ClassInfo& cls);
  void InstallInstanceForms(const ClassInfo& cls, v8::Local<v8::FunctionTemplate> tmpl);
  v8::Local<v8::FunctionTemplate> EntryTemplate(const ClassInfo& cls, const BindingTable& table, const Entry& entry,
                                                bool onPrototype);
  v8::Local<v8::Object> NewWrapper(const ClassInfo& cls);
  // `object`: the engine object of an engine object's holder, else null.
  void Bind(v8::Local<v8::Object> wrapper, std::unique_ptr<Holder> holder, engine::Object* object = nullptr);
  // Puts the wrappers of cls's entries that have one in place of their
  // functions, on the constructor and its prototype.
  void InstallWrappers(const ClassInfo& cls, v8::Local<v8::Function> constructor);

  js::ScriptEngine& engine_;
  v8::Isolate* isolate_;
  std::unordered_map<const ClassInfo*, v8::Global<v8::FunctionTemplate>> templates_;
  std::unordered_map<const ClassInfo*, v8::Global<v8::Function>> constructors_;
  std::unordered_map<int64_t, Slot> byId_;
  std::unordered_map<const void*, Slot> byAddress_;
  std::unordered_map<const char*, v8::Global<v8::String>> keys_;
  std::deque<InstalledEntry> installed_;
  // Per class: the installed entries to wrap, and whether each sits on the
  // prototype (else on the constructor).
  std::unordered_map<const ClassInfo*, std::vector<std::pair<const InstalledEntry*, bool>>> toWrap_;
  std::shared_ptr<v8::BackingStore> numberOutsStore_;
  v8::Global<v8::Float64Array> numberOutsArray_;
  double* numberOuts_ = nullptr;
};

// The internal fields of every wrapper. The tag tells our wrappers from
// other objects with internal fields; the class, liveness and engine object
// repeat the holder's, where a call finds them without another memory load.
enum WrapperField : int { kHolderField, kTagField, kClassField, kLifeField, kObjectField, kWrapperFields };
extern const char kWrapperTag;

// Whether a value is one of our wrappers: numbers, texts, arrays and most
// other values are told apart inline; only objects that can have internal
// fields are asked for their count. The tag also tells a construct call's
// receiver before its object is attached.
[[gnu::always_inline]] inline bool IsWrapper(v8::Local<v8::Value> value) {
  if (!quick::MayBeWrapper(value)) return false;
  auto object = value.As<v8::Object>();
  return object->InternalFieldCount() == kWrapperFields && quick::FieldPointer(object, kTagField) == &kWrapperTag;
}

[[gnu::always_inline]] inline Holder* HostState::HolderOf(v8::Local<v8::Value> value) {
  return IsWrapper(value) ? static_cast<Holder*>(quick::FieldPointer(value.As<v8::Object>(), kHolderField)) : nullptr;
}

[[gnu::always_inline]] inline Holder* HostState::HolderOf(v8::Local<v8::Object> object) {
  return HolderOf(v8::Local<v8::Value>(object));
}

[[gnu::always_inline]] inline HeldArg& CallArgs::Held(int i) const {
  const bool remembered = i < kHeldArgs;
  HeldArg& held = held_[remembered ? i : kHeldArgs];
  if (remembered && (heldKnown_ & (1u << i))) return held;
  v8::Local<v8::Value> v = (*this)[i];
  held = HeldArg{.nullish = v->IsNullOrUndefined()};  // every pointer null
  if (!held.nullish && IsWrapper(v)) {
    auto object = v.As<v8::Object>();
    held.holder = static_cast<Holder*>(quick::FieldPointer(object, kHolderField));
    held.cls = static_cast<const ClassInfo*>(quick::FieldPointer(object, kClassField));
    held.life = static_cast<const engine::detail::Liveness*>(quick::FieldPointer(object, kLifeField));
    held.object = static_cast<engine::Object*>(quick::FieldPointer(object, kObjectField));
  }
  if (remembered) heldKnown_ |= 1u << i;
  return held;
}

// The function V8 calls for every bound entry.
void CallEntry(const v8::FunctionCallbackInfo<v8::Value>& info);

// Thrown by converters when reading a script value raised a script exception
// (already pending in V8); the entry returns without adding its own.
struct ScriptThrew {};

}  // namespace binding
