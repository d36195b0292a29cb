#pragma once
// One script environment: a node Environment (event loop, timers, debugger)
// whose node globals are removed before any host code runs, with the host's
// module loader behind ES modules and CommonJS modules.
//
//   js::Platform::Init();                      // once per process (also done here)
//   js::ScriptEngine engine(loader, {.inspectorPort = 9229});
//   engine.ExecuteModule("main");              // throws js::ScriptError
//   every frame: engine.Tick();
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <node.h>

#include "platform/js/module_loader.h"
#include "platform/js/script_error.h"
#include "platform/js/value.h"

namespace js {

namespace detail {
class ModuleSystem;
ModuleSystem* ModulesOf(v8::Isolate* isolate);
}  // namespace detail

// The script heap when it came near its limit.
struct HeapLimitReport {
  size_t usedBytes = 0;
  size_t limitBytes = 0;         // the limit that was reached
  size_t initialLimitBytes = 0;  // the limit the engine started with
};

struct EngineOptions {
  // Debugger port on 127.0.0.1: -1 off, 0 any free port (tests).
  int inspectorPort = 9229;
  // The script heap's limit in MiB; 0 keeps the engine's own default.
  size_t heapLimitMb = 0;
  // Near the heap limit the running script is stopped (it ends with a
  // ScriptError) instead of the engine ending the process, and this is told,
  // once. It runs inside the garbage collector: it must not call scripts.
  // The limit is raised a little so that the stack can unwind and quit
  // hooks can run.
  std::function<void(const HeapLimitReport&)> onHeapLimit;
};

// A host function reachable from script. Exceptions it throws become script
// errors (message and the script stack).
using HostCallback = std::function<void(const v8::FunctionCallbackInfo<v8::Value>&)>;
// Builds the exports object of a native built-in module; called once, on first use.
using NativeModuleFactory = std::function<v8::Local<v8::Object>(v8::Local<v8::Context>)>;

class ScriptEngine {
 public:
  struct Impl;

  // Enters the engine for raw V8 work: isolate, handle scope, context. The
  // engine's lock is held for its whole life on the thread that made it, so a
  // scope does not take it again. The engine that last opened a scope at the
  // top of the stack stays entered between scopes, and a scope nested in one
  // of the same engine enters nothing: opening a scope costs about a handle
  // scope, which lets host-to-script calls enter the engine once per call.
  class Scope {
   public:
    explicit Scope(const ScriptEngine& engine);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
    v8::Isolate* isolate() const { return isolate_; }
    v8::Local<v8::Context> context() const { return context_; }

   private:
    // Counts open scopes and enters the isolate when it is not the current one.
    struct Entry {
      explicit Entry(Impl& impl);
      ~Entry();
      Entry(const Entry&) = delete;
      Entry& operator=(const Entry&) = delete;
      v8::Isolate* isolate;
      bool top;             // no other scope was open: the resident entries serve
      bool enteredIsolate;  // this scope entered the isolate and leaves it
    };

    v8::Isolate* isolate_;
    Entry entry_;
    v8::HandleScope handle_scope_;
    v8::Local<v8::Context> context_;
    bool entered_context_ = false;
  };

  // One scope for a run of host-to-script calls (the components' steps of a
  // frame), so that each call needs no scope of its own: made only where no
  // scope of any engine is open. While no other scope is open inside it,
  // InPass() answers true, and a call site may call CallFunction without a
  // Scope; the handles of those calls are released when the pass ends.
  class PassScope {
   public:
    explicit PassScope(const ScriptEngine& engine);
    ~PassScope();
    PassScope(const PassScope&) = delete;
    PassScope& operator=(const PassScope&) = delete;

   private:
    Scope scope_;
    Impl* impl_;
    int outerDepth_;
  };
  // No scope of any engine is open (a PassScope may be made).
  static bool NoScopeOpen();
  // A PassScope of this engine is the innermost open scope.
  bool InPass() const;

  // Throws std::runtime_error when the environment cannot be made.
  explicit ScriptEngine(std::shared_ptr<IModuleLoader> loader, EngineOptions options = {});
  ~ScriptEngine();
  ScriptEngine(const ScriptEngine&) = delete;
  ScriptEngine& operator=(const ScriptEngine&) = delete;

  v8::Isolate* Isolate() const;
  v8::Local<v8::Context> Context() const;
  IModuleLoader& Loader() const;
  // The engine of an isolate, or null.
  static ScriptEngine* From(v8::Isolate* isolate);

  // Runs a classic script under a chunk name (shown in stack traces).
  Value Eval(std::string_view code, std::string_view chunkName);
  // Runs a module: an ES module's namespace, or a CommonJS module's exports.
  // An ES module whose evaluation is rejected throws its reason as a
  // ScriptError (and is not reported again as an unhandled rejection); one
  // still pending (top-level await) counts as started.
  Value ExecuteModule(const std::string& specifier);
  // The per-frame step: the event loop without waiting, then queued
  // microtasks and promise work. Never blocks.
  void Tick();
  // A full collection of the script heap at once (the engine's low-memory
  // notification).
  void CollectGarbage();

  // A module served by the host as an object, before the loader is asked.
  void RegisterNativeModule(const std::string& name, NativeModuleFactory factory);
  // A script function calling cb; cb lives as long as the engine. Needs a Scope.
  v8::Local<v8::Function> NewFunction(HostCallback cb, std::string_view name = {});
  // Sets a global property (for host namespaces). Needs no scope.
  void SetGlobal(std::string_view name, const std::function<v8::Local<v8::Value>(v8::Local<v8::Context>)>& make);

  // The port the debugger listens on, or -1 when it does not.
  int InspectorPort() const;

  // From any thread (a signal watcher): stops the scripts running now on
  // every engine, for a host that must end while a script never returns. A
  // stopped engine refuses every later call with a ScriptError and its tick
  // does nothing. True when a script was running and was stopped.
  static bool StopRunningScripts();
  bool IsStopped() const;

  // Calls fn; when no script is running further up the stack, queued
  // microtasks and promise work run before it returns. Script exceptions
  // become ScriptError. Needs a Scope; the result is a handle of the
  // caller's handle scope (the call adds no others).
  v8::Local<v8::Value> CallFunction(v8::Local<v8::Function> fn, v8::Local<v8::Value> receiver, int argc,
                                    v8::Local<v8::Value>* argv);

  detail::HandleRegistry& Handles();

 private:
  friend detail::ModuleSystem* detail::ModulesOf(v8::Isolate* isolate);
  std::unique_ptr<Impl> impl_;
};

}  // namespace js
