#pragma once
// Owner of the one script environment. Created on first use with the host's
// module-loader chain (built-in modules under "jesk/" and "jes-commonjs/",
// every other specifier served from the script bundle), it runs the entry
// module "main" once the start-up object has handed over the bundle text and
// then ticks the environment once per frame while the game is not paused.
//
//   JsEnvMgr* env = JsEnvMgr::GetInstance();
//   env->_jsCode = bundleText;   // before anything touches Env()
//   env->StartMainTs();          // logs and rethrows a failing "main"
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/js/script_engine.h"
#include "runtime/singletons/mono_singleton.h"
#include "script/js_binders.h"

namespace engine { class SceneObject; }
namespace XOR { class MixerLoader; }

class JsEnvMgr : public Utils::MonoSingleton<JsEnvMgr> {
 public:
  static constexpr const char* TypeFullName() { return "JsEnvMgr"; }

  // The debugger port of environments created from now on, on 127.0.0.1:
  // -1 turns the debugger off, 0 takes any free port. Android builds made
  // without script debugging never listen (see debugger_policy.h).
  static inline int DebuggerPort = 9229;
  // How the bundle loader chain of environments created from now on decides
  // the kind of a module (MixerLoader::RegexMode flags): by default the
  // loaders' own answers, then the text. Adding FileExtension lets one bundle
  // text serve both as the ES module "main" and as CommonJS modules named
  // "*.cjs".
  static int ModuleKindMode;
  // The script heap's limit in MiB for environments created from now on; 0
  // keeps the engine's default. Near it the running script is stopped, the
  // heap figures are logged and the host ends with kScriptHeapExitStatus,
  // after its quit hooks and the preferences save.
  static inline size_t ScriptHeapLimitMb = 0;
  static constexpr int kScriptHeapExitStatus = 3;
  // Prefixes of the engine's own built-in modules.
  static constexpr const char* kBuiltinPrefixes[] = {"jesk/", "jes-commonjs/"};

  JsEnvMgr();
  ~JsEnvMgr() override;

  // The whole script bundle text; read once, when the environment is created.
  std::optional<std::string> _jsCode;
  // Set once "main" has run without an exception; gates the per-frame tick.
  bool bStartMainTS = false;

  // The chain every new environment loads through: the built-in loader
  // (index 10, "jesk/" and "jes-commonjs/" paths only), then the bundle
  // (index 30, every path); its kind rule is ModuleKindMode.
  static std::shared_ptr<XOR::MixerLoader> MakeLoaderChain(std::optional<std::string> jsCode);

  // The environment, created on first use.
  js::ScriptEngine& Env();
  void SetEnv(std::unique_ptr<js::ScriptEngine> env);
  bool HasEnv() const { return JsEnvObj != nullptr; }

  void SetJsCode(std::string jsCode) { _jsCode = std::move(jsCode); }
  // Runs the module "main" and enables the tick. A failure is logged and rethrown.
  void StartMainTs();

  // Runs a module for its effects.
  void EvalByModule(const std::string& moduleName);
  // The module's `bind` export as a binder; a null binder when the module
  // exports none. Throws when the export is not a function.
  template <class T>
  T EvalByModule(const std::string& moduleName) {
    return T(BindExportOf(moduleName));
  }
  // Requires the module (its name handed to the script's require as a value).
  void Eval(const std::string& moduleName);
  // The same, returning the module's `bind` export.
  template <class T>
  T Eval(const std::string& moduleName) {
    return T(BindValueOf(moduleName));
  }
  // The export functionName of the module as a callback without arguments;
  // empty when the module has no such export.
  std::function<void()> EvalByFunction(const std::string& moduleName, const std::string& functionName);
  // Adds a JsNode to target when it has none and hands it to the module's binder.
  void BindNode(engine::SceneObject* target, const std::string& moduleName);
  // Disposes the environment; the next use of Env() makes a new one.
  void DisposeEnv();
  // A full collection of the environment's script heap, when it exists
  // (QuorvObjectExtends_Ex.GC_Collect asks for it).
  void CollectGarbage();

 protected:
  void OnFrame() override;
  void OnDestroy() override;

 private:
  std::unique_ptr<js::ScriptEngine> CreateEnv();
  static void OnScriptHeapLimit(const js::HeapLimitReport& report);
  js::Function BindExportOf(const std::string& moduleName);
  js::Value RequireUnderChunk(const std::string& moduleName, bool bindExport);
  // The `bind` read through require; empty when missing, throws when not a function.
  js::Function BindValueOf(const std::string& moduleName);

  std::unique_ptr<js::ScriptEngine> JsEnvObj;
};
