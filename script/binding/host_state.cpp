/*
 * Builds the V8 classes that scripts see for bound host types, keeps the wrappers of host objects,
 * and routes script calls to the matching host form. A class is made lazily in two steps: a
 * template from its binding table, then a constructor linked to its base's, on which number-box
 * functions are replaced by their wrappers. Functions made for table entries carry an
 * InstalledEntry, from which CallEntry finds the forms to try. All of this belongs to one state
 * per isolate, deleted by an environment cleanup hook while the isolate still lives.
 */
#include "script/binding/host_state.h"

#include <map>
#include <stdexcept>
#include <string>

#include <node.h>

#include "platform/js/convert.h"
#include "platform/js/script_error.h"
#include "script/binding/host_error.h"
#include "script/binding/out_wrapper.h"
#include "script/binding/registry.h"

namespace binding {

// Its address, not its value, marks a wrapper. The alignment is needed because V8 takes only
// aligned pointers in these internal fields.
alignas(8) const char kWrapperTag = 0;

namespace {

// The map is never freed, so a cleanup hook that runs late in process exit still finds it whole.
std::unordered_map<v8::Isolate*, HostState*>& States() {
  static auto* map = new std::unordered_map<v8::Isolate*, HostState*>();
  return *map;
}

void RefuseConstruct(const v8::FunctionCallbackInfo<v8::Value>& info) {
  js::ThrowError(info.GetIsolate(), "this host type cannot be constructed by scripts");
}

}  // namespace

// The data behind one bound function. V8 keeps its raw address in an External, so elements of
// installed_ must not move or go away while a function can still be called.
struct HostState::InstalledEntry {
  const BindingTable* table;
  const Entry* entry;
  HostState* state;
  // The script arguments that some form writes as a number box through the
  // entry's wrapper (bit i: argument i); 0 when the entry has no wrapper.
  uint32_t numberBoxes = 0;
};

namespace {

// Only functions on the constructor or the prototype are wrapped (an
// accessor's functions stay the accessor's).
uint32_t NumberBoxesOf(const Entry& entry) {
  if (entry.kind != EntryKind::Method && entry.kind != EntryKind::Static) return 0;
  uint32_t boxes = 0;
  // With receiverFirst a form counts the receiver as its argument 0, but the script does not pass
  // it as an argument. The shift drops that bit: a form mask of 0b110 becomes 0b011 for the
  // script's arguments 0 and 1.
  for (const Form& form : entry.forms) boxes |= entry.receiverFirst ? form.numberBoxes >> 1 : form.numberBoxes;
  return boxes;
}

}  // namespace

HostState::HostState(js::ScriptEngine& engine) : engine_(engine), isolate_(engine.Isolate()) {}

// The persistent handles have to be released before the isolate goes. Clearing the two wrapper
// maps also frees the holders, with their shares in plain objects, and cancels the weak callbacks
// that point at them.
HostState::~HostState() {
  hostNamespace.Reset();
  byId_.clear();
  byAddress_.clear();
  constructors_.clear();
  templates_.clear();
  keys_.clear();
  numberOutsArray_.Reset();
}

// The engine of the first call is the one kept; later calls for the same isolate get that same
// state.
HostState& HostState::For(js::ScriptEngine& engine) {
  v8::Isolate* isolate = engine.Isolate();
  if (HostState* state = Of(isolate)) return *state;
  auto* state = new HostState(engine);
  States()[isolate] = state;
  // Runs while the environment is torn down and the isolate still lives.
  node::AddEnvironmentCleanupHook(isolate, &HostState::CleanUp, state);
  return *state;
}

HostState* HostState::Of(v8::Isolate* isolate) {
  auto& map = States();
  auto it = map.find(isolate);
  return it == map.end() ? nullptr : it->second;
}

void HostState::CleanUp(void* raw) {
  auto* state = static_cast<HostState*>(raw);
  // Leaves the map before the delete, so host code run by releasing owners gets null from Of() and
  // not a state half destroyed.
  States().erase(state->isolate_);
  delete state;
}

v8::Local<v8::String> HostState::Key(const char* name) {
  // A new name gets an empty slot here, filled just below. Internalized strings let V8 compare
  // property names by identity.
  auto& slot = keys_[name];
  if (slot.IsEmpty()) {
    slot.Reset(isolate_, v8::String::NewFromUtf8(isolate_, name, v8::NewStringType::kInternalized).ToLocalChecked());
  }
  return slot.Get(isolate_);
}

v8::Local<v8::FunctionTemplate> HostState::Template(const ClassInfo& cls) {
  auto it = templates_.find(&cls);
  if (it != templates_.end()) return it->second.Get(isolate_);
  auto tmpl = Build(cls);
  // The slot is looked up only after Build, which calls back into Template for the base and may
  // change the map meanwhile.
  templates_[&cls].Reset(isolate_, tmpl);
  return tmpl;
}

// Finishes the base's constructor before linking to it. When this returns, the class has its
// number-box wrappers in place, and later calls return the same function.
v8::Local<v8::Function> HostState::Constructor(const ClassInfo& cls) {
  auto it = constructors_.find(&cls);
  if (it != constructors_.end()) return it->second.Get(isolate_);
  auto context = Context();
  auto fn = Template(cls)->GetFunction(context).ToLocalChecked();
  // Static members of a bound base are reachable through the derived class,
  // as with script classes (CS.AppController.Singleton).
  if (cls.Base()) fn->SetPrototype(context, Constructor(*cls.Base())).Check();
  constructors_[&cls].Reset(isolate_, fn);
  InstallWrappers(cls, fn);
  return fn;
}

// Works through the list that EntryTemplate filled while the template was built, so Template(cls)
// must have run before. The list is erased at the end, since a second pass would wrap the
// wrappers.
void HostState::InstallWrappers(const ClassInfo& cls, v8::Local<v8::Function> constructor) {
  auto it = toWrap_.find(&cls);
  if (it == toWrap_.end()) return;
  auto context = Context();
  if (!numberOuts_) {
    // One array serves every wrapped function of the isolate. Slot 0 is the hand-over word that
    // CallEntry checks, hence the one extra double. Holding the backing store keeps the raw
    // numberOuts_ pointer valid.
    auto buffer = v8::ArrayBuffer::New(isolate_, sizeof(double) * (kNumberBoxSlots + 1));
    numberOutsStore_ = buffer->GetBackingStore();
    numberOuts_ = static_cast<double*>(numberOutsStore_->Data());
    numberOutsArray_.Reset(isolate_, v8::Float64Array::New(buffer, 0, kNumberBoxSlots + 1));
  }
  auto outs = numberOutsArray_.Get(isolate_);
  auto prototypeKey = Key("prototype");
  v8::Local<v8::Object> prototype = constructor->Get(context, prototypeKey).ToLocalChecked().As<v8::Object>();
  for (const auto& [installed, onPrototype] : it->second) {
    v8::Local<v8::Object> holder = onPrototype ? prototype : v8::Local<v8::Object>(constructor);
    auto name = js::ToV8String(isolate_, installed->entry->name);
    auto native = holder->Get(context, name).ToLocalChecked().As<v8::Function>();
    auto wrapper = MakeOutWrapper(context, *installed->table, *installed->entry, installed->numberBoxes, native, outs);
    // Defines an own property outright, so a property of the same name further up the prototype
    // chain has no say in it.
    holder->CreateDataProperty(context, name, wrapper).Check();
  }
  toWrap_.erase(it);
}

v8::Local<v8::FunctionTemplate> HostState::EntryTemplate(const ClassInfo& cls, const BindingTable& table,
                                                         const Entry& entry, bool onPrototype) {
  auto& installed = installed_.emplace_back(InstalledEntry{&table, &entry, this, NumberBoxesOf(entry)});
  if (installed.numberBoxes) toWrap_[&cls].emplace_back(&installed, onPrototype);
  // The empty signature means V8 does not check the receiver, so CallEntry can be reached with any
  // `this`. With kThrow, using `new` on a member raises a TypeError.
  auto tmpl = v8::FunctionTemplate::New(isolate_, CallEntry, v8::External::New(isolate_, &installed),
                                        v8::Local<v8::Signature>(), 0, v8::ConstructorBehavior::kThrow);
  tmpl->SetClassName(js::ToV8String(isolate_, entry.name));
  return tmpl;
}

v8::Local<v8::FunctionTemplate> HostState::Build(const ClassInfo& cls) {
  v8::Local<v8::FunctionTemplate> base;
  if (cls.Base()) base = Template(*cls.Base());
  const BindingTable* table = cls.Table();
  v8::Local<v8::FunctionTemplate> tmpl;
  // Only the first entry of a table is taken as the constructor.
  if (table && !table->entries.empty() && table->entries[0].kind == EntryKind::Ctor) {
    auto& installed = installed_.emplace_back(InstalledEntry{table, &table->entries[0], this});
    tmpl = v8::FunctionTemplate::New(isolate_, CallEntry, v8::External::New(isolate_, &installed));
  } else {
    // This callback runs for `new` in script only. NewWrapper instantiates the instance template,
    // which does not call it, so the host can still wrap objects of such a class.
    tmpl = v8::FunctionTemplate::New(isolate_, RefuseConstruct);
  }
  std::string shortName = table ? table->ShortName() : (cls.Name().empty() ? "HostObject" : cls.Name());
  tmpl->SetClassName(js::ToV8String(isolate_, shortName));
  // Value objects are plain copies with no host object behind them, so they need no fields for
  // Bind to fill.
  if (cls.Kind() != ClassKind::Value) tmpl->InstanceTemplate()->SetInternalFieldCount(kWrapperFields);
  // Besides passing on prototype members, this makes HasInstance on the base's template accept
  // instances of this class.
  if (!base.IsEmpty()) tmpl->Inherit(base);
  if (!table) {
    InstallInstanceForms(cls, tmpl);
    return tmpl;
  }

  // Getters and setters of one field go onto one accessor property.
  struct Accessor {
    v8::Local<v8::FunctionTemplate> get, set;
    bool isStatic;
  };
  std::map<std::string, Accessor> accessors;
  for (size_t i = 1; i < table->entries.size(); ++i) {
    const Entry& entry = table->entries[i];
    auto name = js::ToV8String(isolate_, entry.name);
    switch (entry.kind) {
      case EntryKind::Ctor:
        break;
      case EntryKind::Method:
        tmpl->PrototypeTemplate()->Set(name, EntryTemplate(cls, *table, entry, true));
        break;
      case EntryKind::Static:
        tmpl->Set(name, EntryTemplate(cls, *table, entry, false));
        break;
      case EntryKind::FieldRead:
      case EntryKind::FieldWrite: {
        if (entry.dataProperty) {
          // Each instance gets its own writable number, starting at 0. That serves reading and
          // writing alike, so the write entry installs nothing.
          if (entry.kind == EntryKind::FieldRead) tmpl->InstanceTemplate()->Set(name, v8::Number::New(isolate_, 0));
          break;
        }
        // The prefix keeps a static and an instance field of one name apart: "s:Count" and
        // "i:Count" are two accessors, and substr(2) below gives "Count" for both. A field with no
        // write entry keeps an empty setter and is read-only.
        auto& acc = accessors[(entry.isStatic ? "s:" : "i:") + entry.name];
        acc.isStatic = entry.isStatic;
        (entry.kind == EntryKind::FieldRead ? acc.get : acc.set) = EntryTemplate(cls, *table, entry, false);
        break;
      }
    }
  }
  for (auto& [key, acc] : accessors) {
    auto name = js::ToV8String(isolate_, key.substr(2));
    auto attributes = static_cast<v8::PropertyAttribute>(v8::DontEnum);
    if (acc.isStatic) {
      tmpl->SetAccessorProperty(name, acc.get, acc.set, attributes);
    } else {
      tmpl->PrototypeTemplate()->SetAccessorProperty(name, acc.get, acc.set, attributes);
    }
  }
  InstallInstanceForms(cls, tmpl);
  return tmpl;
}

void HostState::InstallInstanceForms(const ClassInfo& cls, v8::Local<v8::FunctionTemplate> tmpl) {
  for (const InstanceForm& form : Registry::InstanceForms()) {
    if (!form.hiddenBy.empty()) continue;
    // Forms for every handle go onto the classes with no bound base (the
    // others inherit them), unless the class itself has the name.
    bool here = form.receiver ? form.receiver == &cls
                              : !cls.Base() && !(cls.Table() && cls.Table()->Find(form.entry.name, EntryKind::Method));
    if (!here) continue;
    // EntryTemplate stores the address of form.entry, so the registry's forms must stay in place
    // for as long as this state lives.
    tmpl->PrototypeTemplate()->Set(js::ToV8String(isolate_, form.entry.name),
                                   EntryTemplate(cls, *form.library, form.entry, true));
  }
}

v8::Local<v8::Object> HostState::NewWrapper(const ClassInfo& cls) {
  // Made through the constructor, so the class's members are in place
  // (their wrappers among them) before any script holds an instance.
  Constructor(cls);
  return Template(cls)->InstanceTemplate()->NewInstance(Context()).ToLocalChecked();
}

// The slot owns the holder, while the wrapper's field and the weak callback point to it raw;
// moving the unique_ptr leaves that address unchanged. The object should have no slot yet, because
// assigning over one frees a holder that the earlier wrapper still refers to.
void HostState::Bind(v8::Local<v8::Object> wrapper, std::unique_ptr<Holder> holder, engine::Object* object) {
  holder->state = this;
  wrapper->SetAlignedPointerInInternalField(kHolderField, holder.get());
  wrapper->SetAlignedPointerInInternalField(kTagField, const_cast<char*>(&kWrapperTag));
  wrapper->SetAlignedPointerInInternalField(kClassField, const_cast<ClassInfo*>(holder->cls));
  // Plain objects may sit at any address, so only engine objects (aligned by
  // their virtual table) are repeated in the wrapper.
  wrapper->SetAlignedPointerInInternalField(
      kLifeField, object ? engine::detail::ObjectAccess::Life(object).get() : nullptr);
  wrapper->SetAlignedPointerInInternalField(kObjectField, object);
  Slot slot;
  slot.wrapper.Reset(isolate_, wrapper);
  slot.wrapper.SetWeak(holder.get(), &HostState::WrapperGone, v8::WeakCallbackType::kParameter);
  if (holder->IsEngineObject()) {
    // The key is copied out first, as holder is null after the move.
    int64_t id = holder->id;
    slot.holder = std::move(holder);
    byId_[id] = std::move(slot);
  } else {
    const void* key = holder->object;
    slot.holder = std::move(holder);
    byAddress_[key] = std::move(slot);
  }
}

void HostState::WrapperGone(const v8::WeakCallbackInfo<Holder>& info) {
  Holder* holder = info.GetParameter();
  HostState* state = holder->state;
  // Erasing resets the handle, as a first-pass weak callback must.
  if (holder->IsEngineObject()) {
    // This also destroys the holder, so nothing may read it afterwards.
    state->byId_.erase(holder->id);
  } else {
    state->byAddress_.erase(holder->object);
  }
}

v8::Local<v8::Object> HostState::WrapEngineObject(engine::Object* object, const ClassInfo& cls) {
  // The first wrap settles the class: while that wrapper lives, a call with another cls gets the
  // same one.
  if (auto it = byId_.find(object->InstanceId()); it != byId_.end()) return it->second.wrapper.Get(isolate_);
  // The object's own bound class when it is one of cls (any bound class
  // when cls itself has no table, as for engine::Object).
  const ClassInfo* nearest = ClassInfo::NearestBound(*object);
  const bool anyObject = &cls == &ClassInfo::Of<engine::Object>();
  // If cls is a bound base and the object's nearest bound class derives from it, the derived class
  // is used, so scripts see its members too. With no nearest class, or one unrelated to a cls that
  // has a table, cls itself is used.
  const ClassInfo& use = nearest && (nearest->IsA(cls) || anyObject || !cls.Table()) ? *nearest : cls;
  auto wrapper = NewWrapper(use);
  AttachEngineObject(wrapper, object, use);
  return wrapper;
}

void HostState::AttachEngineObject(v8::Local<v8::Object> self, engine::Object* object, const ClassInfo& cls) {
  auto holder = std::make_unique<Holder>();
  holder->cls = &cls;
  holder->ref = engine::Ref<engine::Object>(object);
  holder->id = object->InstanceId();
  Bind(self, std::move(holder), object);
}

// Objects are told apart by address alone. An owner keeps the object alive, so its address cannot
// be reused while the wrapper exists; with a null owner the host must see to that. If a wrapper is
// found, the owner passed in is dropped and the first one stays.
v8::Local<v8::Object> HostState::WrapPlain(std::shared_ptr<void> owner, void* object, const ClassInfo& cls) {
  if (auto it = byAddress_.find(object); it != byAddress_.end()) return it->second.wrapper.Get(isolate_);
  auto wrapper = NewWrapper(cls);
  AttachPlain(wrapper, std::move(owner), object, cls);
  return wrapper;
}

void HostState::AttachPlain(v8::Local<v8::Object> self, std::shared_ptr<void> owner, void* object,
                            const ClassInfo& cls) {
  auto holder = std::make_unique<Holder>();
  holder->cls = &cls;
  holder->owner = std::move(owner);
  holder->object = object;
  Bind(self, std::move(holder));
}

bool HostState::IsValueOf(const ClassInfo& cls, v8::Local<v8::Value> value) {
  // Goes by the template an object was made from, not by its fields: a script literal such as {x:
  // 1, y: 2} does not fit.
  return value->IsObject() && Template(cls)->HasInstance(value);
}

void CallEntry(const v8::FunctionCallbackInfo<v8::Value>& info) {
  auto* installed = static_cast<HostState::InstalledEntry*>(info.Data().As<v8::External>()->Value());
  const Entry& entry = *installed->entry;
  v8::Isolate* isolate = info.GetIsolate();
  // A C++ exception must not unwind through V8's frames, so each one ends below as a pending
  // script exception.
  try {
    // Called by its wrapper, which armed the hand-over word just before: the
    // number boxes go through the shared slots. Taking the word back at once
    // leaves any call the member makes in turn unarmed.
    double* outs = installed->numberBoxes ? installed->state->NumberOuts() : nullptr;
    if (outs && outs[0] == kNumberOutsArmed) {
      outs[0] = 0;
    } else {
      // Reached without its wrapper, the word is not armed and the shared slots stay out of use.
      outs = nullptr;
    }
    const CallArgs args(info, entry.receiverFirst, outs);
    const int argc = args.Length();
    // Forms of exactly the given length go first, in table order, and one that returns false
    // passes the call on. Forms with a rest parameter follow; as the rest may be empty, one of
    // arity 3 accepts two arguments or more.
    for (const Form& form : entry.forms) {
      if (!form.rest && form.arity == argc && form.tryCall(args, *installed->state)) return;
    }
    for (const Form& form : entry.forms) {
      if (form.rest && argc >= form.arity - 1 && form.tryCall(args, *installed->state)) return;
    }
    js::ThrowError(isolate, "invalid arguments to " + entry.name);
  } catch (const ScriptThrew&) {
    // The script exception is already pending.
  } catch (const js::ScriptError& e) {
    // When the original thrown value is known it is thrown again as it is, so a script catching it
    // gets the very value that was thrown, without a host trace added.
    if (!e.Thrown(isolate).IsEmpty()) {
      isolate->ThrowException(e.Thrown(isolate));
    } else {
      ThrowHostError(isolate, installed->table->type, entry.name, e.what());
    }
  } catch (const std::exception& e) {
    ThrowHostError(isolate, installed->table->type, entry.name, e.what());
  } catch (...) {
    ThrowHostError(isolate, installed->table->type, entry.name, "unknown host exception");
  }
}

}  // namespace binding
