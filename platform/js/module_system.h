#pragma once
// Internal to the script engine: ES modules and CommonJS modules over the
// host's module loader, cached by resolved specifier. Failures are thrown as
// script exceptions (the functions return empty); the engine turns them into
// ScriptError at its public boundary.
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include <v8.h>

#include "platform/js/module_loader.h"
#include "platform/js/script_engine.h"

namespace js::detail {

class ModuleSystem {
 public:
  ModuleSystem(ScriptEngine& engine, IModuleLoader& loader);
  ~ModuleSystem();
  // Drops every held module before the isolate goes.
  void Reset();

  void RegisterNative(const std::string& name, NativeModuleFactory factory);
  // `require` as seen from the module `referrer` ("" for the global one).
  v8::MaybeLocal<v8::Function> MakeRequire(v8::Local<v8::Context> context, const std::string& referrer);
  // A CommonJS module's exports or an ES module's namespace.
  v8::MaybeLocal<v8::Value> Require(v8::Local<v8::Context> context, const std::string& referrer,
                                    const std::string& specifier);
  // The promise of import().
  v8::MaybeLocal<v8::Promise> Import(v8::Local<v8::Context> context, const std::string& referrer,
                                     const std::string& specifier);
  // The module id behind a script resource name (for import() from a module).
  std::string IdOfResource(const std::string& resourceName) const;

  static std::string Resolve(const std::string& referrer, const std::string& specifier);

 private:
  struct EsmRecord {
    v8::Global<v8::Module> module;
    std::string id;
  };
  struct Facade {  // a synthetic ES module over a CommonJS or native module
    v8::Global<v8::Module> module;
    v8::Global<v8::Value> exports;
    std::vector<std::string> names;
  };

  static v8::MaybeLocal<v8::Module> ResolveCallback(v8::Local<v8::Context> context, v8::Local<v8::String> specifier,
                                                    v8::Local<v8::FixedArray> assertions,
                                                    v8::Local<v8::Module> referrer);
  static v8::MaybeLocal<v8::Value> FacadeSteps(v8::Local<v8::Context> context, v8::Local<v8::Module> module);
  static void RequireCallback(const v8::FunctionCallbackInfo<v8::Value>& info);

  v8::MaybeLocal<v8::Module> ModuleFor(v8::Local<v8::Context> context, const std::string& referrer,
                                       const std::string& specifier);
  v8::MaybeLocal<v8::Module> LoadEsm(v8::Local<v8::Context> context, const std::string& id);
  v8::MaybeLocal<v8::Value> EvaluateEsm(v8::Local<v8::Context> context, v8::Local<v8::Module> module);
  v8::MaybeLocal<v8::Value> RunCommonJs(v8::Local<v8::Context> context, const std::string& id);
  v8::MaybeLocal<v8::Value> NativeExports(v8::Local<v8::Context> context, const std::string& id);
  v8::MaybeLocal<v8::Module> FacadeFor(v8::Local<v8::Context> context, const std::string& id,
                                       v8::Local<v8::Value> exports);
  // Asks the loader; a host exception becomes a script exception (false).
  bool Exists(const std::string& id, bool& exists);
  enum class ReadResult { Text, Missing, Threw };
  ReadResult Read(const std::string& id, std::string& text, std::string& debugPath);
  bool Kind(const std::string& id, ModuleKind& kind);
  const EsmRecord* EsmOf(v8::Local<v8::Module> module) const;
  void ThrowNotFound(const std::string& specifier, const std::string& referrer);

  ScriptEngine& engine_;
  v8::Isolate* isolate_;
  IModuleLoader& loader_;
  std::map<std::string, EsmRecord> esm_;
  std::map<std::string, v8::Global<v8::Object>> cjs_;  // module objects
  std::map<std::string, Facade> facades_;
  std::map<std::string, NativeModuleFactory> nativeFactories_;
  std::map<std::string, v8::Global<v8::Object>> natives_;
  std::unordered_multimap<int, std::string> idByModuleHash_;
  std::map<std::string, std::string> idByResource_;
  int linking_ = 0;  // ES module graphs being linked right now (nested through CommonJS)
};

// The module system of the engine running on this isolate (null if none).
ModuleSystem* ModulesOf(v8::Isolate* isolate);

}  // namespace js::detail
