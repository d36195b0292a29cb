/*
 * Loads native, CommonJS and ES modules by id and keeps a cache for each kind. Static imports
 * arrive through ResolveCallback and ModuleFor while V8 links a graph; require() and Import go
 * through Require. Both routes resolve the specifier, try registered native modules first, then
 * caches, then the host loader. ModuleFor must return a V8 module, so it wraps native and CommonJS
 * exports in a synthetic module, the facade. Most failures travel as an empty handle with a script
 * exception pending, so callers return at once without running more script.
 */
#include "platform/js/module_system.h"

#include <exception>
#include <tuple>

#include "platform/js/convert.h"

namespace js::detail {

namespace {

// Bound by position to the args array in RunCommonJs, so both must keep the same order.
constexpr const char* kWrapperParams[] = {"exports", "require", "module", "__filename", "__dirname"};

// Searching backwards from position 0 can match only at the start, so the rest of the string is
// not scanned.
bool StartsWith(const std::string& s, std::string_view prefix) { return s.rfind(prefix, 0) == 0; }

// "a/b/c.js" gives "a/b"; an id without a slash gives the empty text, which Resolve treats as the
// root.
std::string DirName(const std::string& id) {
  auto slash = id.rfind('/');
  return slash == std::string::npos ? std::string() : id.substr(0, slash);
}

}  // namespace

ModuleSystem::ModuleSystem(ScriptEngine& engine, IModuleLoader& loader)
    : engine_(engine), isolate_(engine.Isolate()), loader_(loader) {}

ModuleSystem::~ModuleSystem() { Reset(); }

// Drops the native factories along with the caches, so native modules must be registered again
// before they can be loaded after a reset.
void ModuleSystem::Reset() {
  esm_.clear();
  cjs_.clear();
  facades_.clear();
  natives_.clear();
  nativeFactories_.clear();
  idByModuleHash_.clear();
  idByResource_.clear();
}

void ModuleSystem::RegisterNative(const std::string& name, NativeModuleFactory factory) {
  nativeFactories_[name] = std::move(factory);
  // Drops exports built by an earlier factory of the same name, so that NativeExports calls the
  // new one.
  natives_.erase(name);
}

// Relative specifiers ("./x", "../x") are resolved against the referrer's
// folder; every other specifier is the module's id as it stands.
std::string ModuleSystem::Resolve(const std::string& referrer, const std::string& specifier) {
  if (!StartsWith(specifier, "./") && !StartsWith(specifier, "../")) return specifier;
  std::vector<std::string> parts;
  auto push = [&parts](const std::string& path) {
    size_t start = 0;
    // Running up to and including size() lets the last segment through; an empty one, as after a
    // trailing slash, is dropped below.
    while (start <= path.size()) {
      size_t end = path.find('/', start);
      if (end == std::string::npos) end = path.size();
      std::string part = path.substr(start, end - start);
      if (part == "..") {
        // A ".." with nothing left to remove is ignored, so a path cannot climb above the root.
        if (!parts.empty()) parts.pop_back();
      } else if (!part.empty() && part != ".") {
        parts.push_back(part);
      }
      start = end + 1;
    }
  };
  // The referrer's folder goes first so that the specifier's ".." can remove its parts: from
  // "app/ui/main.js", "../lib/x.js" leaves app, lib, x.js and gives "app/lib/x.js". No extension
  // is added.
  push(DirName(referrer));
  push(specifier);
  std::string id;
  for (const auto& p : parts) id += (id.empty() ? "" : "/") + p;
  return id;
}

// Translates the name a script was compiled under, which may be the loader's debug path, back to
// its module id. Names not recorded are returned unchanged.
std::string ModuleSystem::IdOfResource(const std::string& resourceName) const {
  auto it = idByResource_.find(resourceName);
  return it == idByResource_.end() ? resourceName : it->second;
}

// The return value says whether the loader answered at all, and the answer itself is in exists.
// Host exceptions are turned into script exceptions here because a C++ exception must not unwind
// through V8's frames. Read and Kind follow the same pattern.
bool ModuleSystem::Exists(const std::string& id, bool& exists) {
  try {
    exists = loader_.FileExists(id);
    return true;
  } catch (const std::exception& e) {
    ThrowError(isolate_, std::string("module loader failed for '") + id + "': " + e.what());
    return false;
  }
}

// Missing leaves no exception pending, so the caller has to raise one; Threw means one is already
// pending. The text is set only when the result is Text.
ModuleSystem::ReadResult ModuleSystem::Read(const std::string& id, std::string& text, std::string& debugPath) {
  try {
    auto result = loader_.ReadFile(id, debugPath);
    if (!result) return ReadResult::Missing;
    text = std::move(*result);
    return ReadResult::Text;
  } catch (const std::exception& e) {
    ThrowError(isolate_, std::string("module loader failed for '") + id + "': " + e.what());
    return ReadResult::Threw;
  }
}

bool ModuleSystem::Kind(const std::string& id, ModuleKind& kind) {
  try {
    kind = DecideModuleKind(loader_, id);
    return true;
  } catch (const std::exception& e) {
    ThrowError(isolate_, std::string("module loader failed for '") + id + "': " + e.what());
    return false;
  }
}

void ModuleSystem::ThrowNotFound(const std::string& specifier, const std::string& referrer) {
  std::string text = "Cannot find module '" + specifier + "'";
  if (!referrer.empty()) text += " (imported from '" + referrer + "')";
  ThrowError(isolate_, text);
}

// Finds the record of a compiled module. Identity hashes are not unique, so the hash only narrows
// the candidates and the handle comparison decides.
const ModuleSystem::EsmRecord* ModuleSystem::EsmOf(v8::Local<v8::Module> module) const {
  auto range = idByModuleHash_.equal_range(module->GetIdentityHash());
  for (auto it = range.first; it != range.second; ++it) {
    auto found = esm_.find(it->second);
    if (found != esm_.end() && found->second.module == module) return &found->second;
  }
  return nullptr;
}

// Compiles an ES module or returns the cached one, without linking or running it. Its imports are
// resolved later, when EvaluateEsm instantiates it.
v8::MaybeLocal<v8::Module> ModuleSystem::LoadEsm(v8::Local<v8::Context> context, const std::string& id) {
  if (auto it = esm_.find(id); it != esm_.end()) return it->second.module.Get(isolate_);
  std::string text, debugPath;
  if (auto read = Read(id, text, debugPath); read != ReadResult::Text) {
    if (read == ReadResult::Missing) ThrowNotFound(id, "");
    return {};
  }
  std::string resource = debugPath.empty() ? id : debugPath;
  // The final true marks the source as a module, which CompileModule requires.
  v8::ScriptOrigin origin(isolate_, ToV8String(isolate_, resource), 0, 0, false, -1, {}, false, false, true);
  v8::ScriptCompiler::Source source(ToV8String(isolate_, text), origin);
  v8::Local<v8::Module> module;
  if (!v8::ScriptCompiler::CompileModule(isolate_, &source).ToLocal(&module)) return {};
  // Recorded before linking, so that import cycles meet this same module and ResolveCallback can
  // find the referrer's id through EsmOf.
  esm_[id] = EsmRecord{v8::Global<v8::Module>(isolate_, module), id};
  idByModuleHash_.emplace(module->GetIdentityHash(), id);
  idByResource_[resource] = id;
  return module;
}

// Returns the exports of a native module, calling its factory on first use. The id must have a
// registered factory, which both callers check beforehand.
v8::MaybeLocal<v8::Value> ModuleSystem::NativeExports(v8::Local<v8::Context> context, const std::string& id) {
  if (auto it = natives_.find(id); it != natives_.end()) return it->second.Get(isolate_);
  auto factory = nativeFactories_.find(id);
  v8::Local<v8::Object> exports;
  try {
    exports = factory->second(context);
  } catch (const std::exception& e) {
    ThrowHostException(isolate_, e);
    return {};
  }
  if (exports.IsEmpty()) {
    ThrowError(isolate_, "native module '" + id + "' gave no exports");
    return {};
  }
  // Stored only after success, so a factory that threw or gave nothing is called again on the next
  // load.
  natives_[id].Reset(isolate_, exports);
  return exports;
}

// Builds the synthetic module through which ES modules import native or CommonJS exports. Only its
// export names are fixed here; FacadeSteps fills in the values when V8 evaluates it.
v8::MaybeLocal<v8::Module> ModuleSystem::FacadeFor(v8::Local<v8::Context> context, const std::string& id,
                                                   v8::Local<v8::Value> exports) {
  if (auto it = facades_.find(id); it != facades_.end()) return it->second.module.Get(isolate_);
  // Named exports are the exports object's own keys at the time of import.
  std::vector<std::string> names = {"default"};
  // Exports that are not an object, such as a number, offer just the default export.
  if (exports->IsObject()) {
    v8::Local<v8::Array> keys;
    if (!exports.As<v8::Object>()->GetOwnPropertyNames(context).ToLocal(&keys)) return {};
    for (uint32_t i = 0; i < keys->Length(); ++i) {
      v8::Local<v8::Value> key;
      if (!keys->Get(context, i).ToLocal(&key)) return {};
      std::string name = ToUtf8(isolate_, key);
      // "default" is already in the list and stands for the whole exports value; adding it twice
      // would give the synthetic module a duplicate export name.
      if (name != "default") names.push_back(name);
    }
  }
  std::vector<v8::Local<v8::String>> exportNames;
  for (const auto& n : names) exportNames.push_back(ToV8String(isolate_, n));
  auto module = v8::Module::CreateSyntheticModule(
      isolate_, ToV8String(isolate_, id),
      std::vector<v8::Local<v8::String>>(exportNames.begin(), exportNames.end()), FacadeSteps);
  // The record keeps the exports and names alive until evaluation, where FacadeSteps looks them up
  // by module.
  Facade& facade = facades_[id];
  facade.module.Reset(isolate_, module);
  facade.exports.Reset(isolate_, exports);
  facade.names = std::move(names);
  return module;
}

// V8 calls this to evaluate a facade and passes only the context and the module, so the matching
// record is found by comparing handles across all facades.
v8::MaybeLocal<v8::Value> ModuleSystem::FacadeSteps(v8::Local<v8::Context> context, v8::Local<v8::Module> module) {
  v8::Isolate* isolate = context->GetIsolate();
  ModuleSystem* self = ModulesOf(isolate);
  const Facade* facade = nullptr;
  for (const auto& [id, f] : self->facades_) {
    if (f.module == module) facade = &f;
  }
  if (!facade) {
    ThrowError(isolate, "unknown synthetic module");
    return {};
  }
  auto exports = facade->exports.Get(isolate);
  for (const auto& name : facade->names) {
    // The default export is the exports value itself, and the others are read from it once, now.
    // For exports { a: 1 }, default is the object and a is 1; a later assignment to the object's a
    // does not change the named binding.
    v8::Local<v8::Value> value = exports;
    if (name != "default" && !exports.As<v8::Object>()->Get(context, ToV8String(isolate, name)).ToLocal(&value)) {
      return {};
    }
    if (module->SetSyntheticModuleExport(isolate, ToV8String(isolate, name), value).IsNothing()) return {};
  }
  // V8 expects evaluation steps to return a promise; the work is already done, so it is resolved
  // at once.
  auto resolver = v8::Promise::Resolver::New(context).ToLocalChecked();
  resolver->Resolve(context, v8::Undefined(isolate)).Check();
  return resolver->GetPromise();
}

// Gives V8 the module for one import statement. ES modules come back compiled but not evaluated,
// whereas native factories and CommonJS bodies have run by the time their facade is returned.
v8::MaybeLocal<v8::Module> ModuleSystem::ModuleFor(v8::Local<v8::Context> context, const std::string& referrer,
                                                   const std::string& specifier) {
  std::string id = Resolve(referrer, specifier);
  if (nativeFactories_.count(id)) {
    v8::Local<v8::Value> exports;
    if (!NativeExports(context, id).ToLocal(&exports)) return {};
    return FacadeFor(context, id, exports);
  }
  if (auto it = esm_.find(id); it != esm_.end()) return it->second.module.Get(isolate_);
  if (auto it = facades_.find(id); it != facades_.end()) return it->second.module.Get(isolate_);
  bool exists = false;
  ModuleKind kind;
  if (!Exists(id, exists)) return {};
  if (!exists) {
    // Reports the specifier as written along with the importer, which helps more than the resolved
    // id alone.
    ThrowNotFound(specifier, referrer);
    return {};
  }
  if (!Kind(id, kind)) return {};
  if (kind == ModuleKind::ESModule) return LoadEsm(context, id);
  // A CommonJS module imported by an ES module runs while the importer links.
  v8::Local<v8::Value> exports;
  if (!RunCommonJs(context, id).ToLocal(&exports)) return {};
  return FacadeFor(context, id, exports);
}

v8::MaybeLocal<v8::Module> ModuleSystem::ResolveCallback(v8::Local<v8::Context> context,
                                                         v8::Local<v8::String> specifier,
                                                         v8::Local<v8::FixedArray> assertions,
                                                         v8::Local<v8::Module> referrer) {
  v8::Isolate* isolate = context->GetIsolate();
  ModuleSystem* self = ModulesOf(isolate);
  // The referrer's id is needed for relative specifiers. If no record matches, the empty referrer
  // makes them resolve from the root.
  const EsmRecord* record = self->EsmOf(referrer);
  return self->ModuleFor(context, record ? record->id : std::string(), ToUtf8(isolate, specifier));
}

// Links the module if needed, evaluates it and returns its namespace object. Failures in linking
// or evaluation come back as an empty handle with the exception pending.
v8::MaybeLocal<v8::Value> ModuleSystem::EvaluateEsm(v8::Local<v8::Context> context, v8::Local<v8::Module> module) {
  const auto status = module->GetStatus();
  if (linking_ > 0 && (status == v8::Module::kUninstantiated || status == v8::Module::kInstantiating)) {
    // Reached from a CommonJS module that runs while an ES module graph
    // links: linking again from inside a link would corrupt the engine.
    ThrowError(isolate_, "module '" + (EsmOf(module) ? EsmOf(module)->id : std::string()) +
                             "' is still linking and cannot be loaded from inside its own link");
    return {};
  }
  if (status == v8::Module::kUninstantiated) {
    // Counts the link in progress, because InstantiateModule calls ResolveCallback, which may run
    // CommonJS code that requires an ES module and lands here again. It is lowered before the
    // result is examined, so a failed link does not leave later loads blocked.
    ++linking_;
    const bool linked = module->InstantiateModule(context, ResolveCallback).FromMaybe(false);
    --linking_;
    if (!linked) return {};
  }
  switch (module->GetStatus()) {
    case v8::Module::kErrored:
      // An earlier evaluation already failed; V8 keeps its exception, and the same one is thrown
      // again without running the body.
      isolate_->ThrowException(module->GetException());
      return {};
    case v8::Module::kEvaluating:
      // Reached again from inside its own evaluation (a bundle importing
      // itself, or a cycle through import() or require()): the module as it
      // stands, as for a cycle of static imports; bindings not yet
      // initialised throw a ReferenceError when read. Evaluating it again
      // would abort the engine.
      return module->GetModuleNamespace();
    default:
      break;
  }
  v8::Local<v8::Value> result;
  if (!module->Evaluate(context).ToLocal(&result)) return {};
  // Module evaluation can report an error through a rejected promise instead of an empty result,
  // so success of the call alone proves nothing.
  if (result->IsPromise()) {
    auto promise = result.As<v8::Promise>();
    if (promise->State() == v8::Promise::kRejected) {
      // The rejection is reported to the caller here, so it must not also
      // surface later as an unhandled rejection. The rejection was already
      // recorded as unhandled; only a handler added now retracts that record
      // (marking the promise handled first would suppress the retraction).
      auto noop = v8::Function::New(context, [](const v8::FunctionCallbackInfo<v8::Value>&) {});
      if (!noop.IsEmpty()) std::ignore = promise->Catch(context, noop.ToLocalChecked());
      promise->MarkAsHandled();
      isolate_->ThrowException(promise->Result());
      return {};
    }
  }
  // Still pending (top-level await) counts as started.
  return module->GetModuleNamespace();
}

// Wraps the text in a function with the CommonJS parameters, runs it and returns module.exports.
// The text is read anew on each call; checking the cache is left to the caller.
v8::MaybeLocal<v8::Value> ModuleSystem::RunCommonJs(v8::Local<v8::Context> context, const std::string& id) {
  std::string text, debugPath;
  if (auto read = Read(id, text, debugPath); read != ReadResult::Text) {
    if (read == ReadResult::Missing) ThrowNotFound(id, "");
    return {};
  }
  std::string resource = debugPath.empty() ? id : debugPath;
  auto moduleObj = v8::Object::New(isolate_);
  auto exports = v8::Object::New(isolate_);
  auto str = [this](std::string_view s) { return ToV8String(isolate_, s); };
  if (moduleObj->Set(context, str("exports"), exports).IsNothing() ||
      moduleObj->Set(context, str("id"), str(id)).IsNothing()) {
    return {};
  }
  v8::ScriptOrigin origin(isolate_, str(resource));
  v8::ScriptCompiler::Source source(str(text), origin);
  v8::Local<v8::String> params[std::size(kWrapperParams)];
  for (size_t i = 0; i < std::size(kWrapperParams); ++i) params[i] = str(kWrapperParams[i]);
  v8::Local<v8::Function> wrapper;
  if (!v8::ScriptCompiler::CompileFunction(context, &source, std::size(params), params).ToLocal(&wrapper)) return {};
  v8::Local<v8::Function> require;
  // The new require is bound to the id rather than the debug path, so relative specifiers resolve
  // in the loader's naming.
  if (!MakeRequire(context, id).ToLocal(&require)) return {};
  // Cached before it runs, so a require cycle sees the partial exports.
  cjs_[id].Reset(isolate_, moduleObj);
  idByResource_[resource] = id;
  // The resource name supplies __filename and __dirname, so scripts see the loader's debug path
  // when it gave one. The exports object is also passed as `this`.
  v8::Local<v8::Value> args[] = {exports, require, moduleObj, str(resource), str(DirName(resource))};
  if (wrapper->Call(context, exports, std::size(args), args).IsEmpty()) {
    // A module that threw is forgotten, so the next require runs it again instead of returning
    // half-filled exports.
    cjs_.erase(id);
    return {};
  }
  // Read back from the module object because the script may have replaced module.exports; the
  // exports object created above could then be out of date.
  return moduleObj->Get(context, str("exports"));
}

// Loads and runs a module synchronously. Native and CommonJS modules give their exports, and ES
// modules give their namespace object.
v8::MaybeLocal<v8::Value> ModuleSystem::Require(v8::Local<v8::Context> context, const std::string& referrer,
                                                const std::string& specifier) {
  std::string id = Resolve(referrer, specifier);
  if (nativeFactories_.count(id)) return NativeExports(context, id);
  if (auto it = cjs_.find(id); it != cjs_.end()) {
    // Looks up exports at the time of the call, so a cycle gets whatever the module has set so
    // far, including a replaced module.exports.
    return it->second.Get(isolate_)->Get(context, ToV8String(isolate_, "exports"));
  }
  // A cached ES module may be merely compiled, already evaluated or failed; EvaluateEsm sorts out
  // these states.
  if (auto it = esm_.find(id); it != esm_.end()) return EvaluateEsm(context, it->second.module.Get(isolate_));
  bool exists = false;
  ModuleKind kind;
  if (!Exists(id, exists)) return {};
  if (!exists) {
    ThrowNotFound(specifier, referrer);
    return {};
  }
  if (!Kind(id, kind)) return {};
  if (kind == ModuleKind::CommonJS) return RunCommonJs(context, id);
  v8::Local<v8::Module> module;
  if (!LoadEsm(context, id).ToLocal(&module)) return {};
  return EvaluateEsm(context, module);
}

// Serves dynamic import. The module is loaded and its synchronous part run before this returns;
// the promise only carries the outcome. An empty handle is left for failures that cannot be turned
// into a rejection.
v8::MaybeLocal<v8::Promise> ModuleSystem::Import(v8::Local<v8::Context> context, const std::string& referrer,
                                                 const std::string& specifier) {
  v8::Local<v8::Promise::Resolver> resolver;
  if (!v8::Promise::Resolver::New(context).ToLocal(&resolver)) return {};
  // Catches what Require throws, so that the error reaches the script as a rejection and not as an
  // exception at the import() call. Termination is excluded, since script can no longer run then.
  v8::TryCatch try_catch(isolate_);
  v8::Local<v8::Value> result;
  if (Require(context, referrer, specifier).ToLocal(&result)) {
    std::ignore = resolver->Resolve(context, result);  // fails only while terminating
  } else if (try_catch.HasCaught() && !try_catch.HasTerminated()) {
    std::ignore = resolver->Reject(context, try_catch.Exception());
  } else {
    return {};
  }
  return resolver->GetPromise();
}

// The function behind every require made by MakeRequire. The requiring module's id travels in the
// function's data slot, so one callback serves all modules.
void ModuleSystem::RequireCallback(const v8::FunctionCallbackInfo<v8::Value>& info) {
  v8::Isolate* isolate = info.GetIsolate();
  ModuleSystem* self = ModulesOf(isolate);
  if (!self) return ThrowError(isolate, "require after the script engine was disposed");
  if (info.Length() < 1 || !info[0]->IsString()) return ThrowError(isolate, "require expects a module name");
  std::string referrer = ToUtf8(isolate, info.Data());
  v8::Local<v8::Value> result;
  // On failure no return value is set; the pending exception reaches the calling script once this
  // callback returns.
  if (self->Require(isolate->GetCurrentContext(), referrer, ToUtf8(isolate, info[0])).ToLocal(&result)) {
    info.GetReturnValue().Set(result);
  }
}

v8::MaybeLocal<v8::Function> ModuleSystem::MakeRequire(v8::Local<v8::Context> context, const std::string& referrer) {
  // The 1 is the function's reported length, its single expected argument.
  return v8::Function::New(context, RequireCallback, ToV8String(isolate_, referrer), 1);
}

}  // namespace js::detail
