#include "platform/js/script_engine.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <tuple>
#include <unordered_map>

#include <uv.h>

#include "platform/engine/engine_log.h"
#include "platform/js/bootstrap.h"
#include "platform/js/convert.h"
#include "platform/js/module_system.h"
#include "platform/js/platform.h"

namespace js {

namespace {

// The engine behind each isolate, for V8's plain-function callbacks.
// Main thread only, like the engines themselves.
std::unordered_map<v8::Isolate*, ScriptEngine*>& EngineByIsolate() {
  static auto* map = new std::unordered_map<v8::Isolate*, ScriptEngine*>();
  return *map;
}

constexpr uint64_t kEnvironmentFlags =
    node::EnvironmentFlags::kOwnsInspector |        // the debugger belongs to this environment
    node::EnvironmentFlags::kNoRegisterESMLoader |  // modules come from the host's loader
    node::EnvironmentFlags::kNoGlobalSearchPaths | node::EnvironmentFlags::kNoNativeAddons |
    node::EnvironmentFlags::kTrackUnmanagedFds;

void HostFunctionTrampoline(const v8::FunctionCallbackInfo<v8::Value>& info) {
  auto* cb = static_cast<HostCallback*>(info.Data().As<v8::External>()->Value());
  GuardHostCall(info.GetIsolate(), [&] { (*cb)(info); });
}

v8::MaybeLocal<v8::Promise> DynamicImport(v8::Local<v8::Context> context, v8::Local<v8::Data> options,
                                          v8::Local<v8::Value> resourceName, v8::Local<v8::String> specifier,
                                          v8::Local<v8::FixedArray> assertions) {
  v8::Isolate* isolate = context->GetIsolate();
  auto* modules = detail::ModulesOf(isolate);
  if (!modules) return {};
  std::string referrer = modules->IdOfResource(ToUtf8(isolate, resourceName));
  return modules->Import(context, referrer, ToUtf8(isolate, specifier));
}

}  // namespace

struct ScriptEngine::Impl {
  std::shared_ptr<IModuleLoader> loader;
  EngineOptions options;
  // Declared first so that they go last: host functions may be called until
  // the environment is gone.
  std::deque<std::unique_ptr<HostCallback>> hostCallbacks;
  std::unique_ptr<node::CommonEnvironmentSetup> setup;
  v8::Isolate* isolate = nullptr;
  node::Environment* env = nullptr;
  // Held for the engine's life on its (main) thread: taking and releasing the
  // isolate's lock on every call would cost more than the call itself.
  std::unique_ptr<v8::Locker> ownLock;
  detail::HandleRegistry handles;
  std::unique_ptr<detail::ModuleSystem> modules;
  v8::Global<v8::Object> control;   // the bootstrap's { url, close() }
  v8::Global<v8::Object> resource;  // async resource of host-to-script calls
  v8::Global<v8::Context> context;  // the environment's main context
  // Set once disposal has begun: the engine never becomes resident again.
  bool disposing = false;
  // While resident: the handle scope under every top-level scope, and in it
  // the context's handle, which scopes and calls then use without making
  // one (it also keeps the handle block allocated between calls).
  std::optional<v8::HandleScope> residentHandles;
  // The count of open scopes while a PassScope of this engine is the
  // innermost one; -1 when none is open.
  int passDepth = -1;
  v8::Local<v8::Context> residentContext;

  ~Impl();
  // How many engine entries (evaluation, calls, the tick) are running: every
  // script execution starts from one, so zero means no script on the stack.
  // Written by the engine's thread only; read by a signal watcher too.
  std::atomic<int> scriptDepth{0};
  // Set by StopRunningScripts: every later call is refused.
  std::atomic<bool> stopped{false};
  bool heapLimitReached = false;
};

namespace {
// Only the engine's own thread writes the depth, so a plain store suffices
// (no locked increment on the hot path of calls).
struct DepthGuard {
  explicit DepthGuard(std::atomic<int>& d) : depth(d) { depth.store(depth.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed); }
  ~DepthGuard() { depth.store(depth.load(std::memory_order_relaxed) - 1, std::memory_order_relaxed); }
  std::atomic<int>& depth;
};

// Engines alive, for StopRunningScripts from another thread.
std::mutex& LiveMutex() {
  static auto* mutex = new std::mutex();
  return *mutex;
}
std::vector<ScriptEngine::Impl*>& LiveEngines() {
  static auto* live = new std::vector<ScriptEngine::Impl*>();
  return *live;
}

void Enlist(ScriptEngine::Impl* impl) {
  std::lock_guard lock(LiveMutex());
  LiveEngines().push_back(impl);
}
void Delist(ScriptEngine::Impl* impl) {
  std::lock_guard lock(LiveMutex());
  auto& live = LiveEngines();
  live.erase(std::remove(live.begin(), live.end(), impl), live.end());
}

constexpr const char* kStoppedText = "the script engine was stopped: the host is ending";

// A heap limit is a process-wide engine flag, read when an isolate is made;
// 0 gives the engine's own default back to later engines.
void SetHeapLimitFlag(size_t mb) {
  const std::string flag = "--max-old-space-size=" + std::to_string(mb);
  v8::V8::SetFlagsFromString(flag.c_str(), flag.size());
}

size_t NearHeapLimit(void* data, size_t current, size_t initial);

// Once the outermost entry has returned, a terminated script leaves nothing
// behind: later calls run again (unless the engine was stopped for good).
void AfterOutermostEntry(ScriptEngine::Impl& impl) {
  if (impl.scriptDepth.load(std::memory_order_relaxed) == 0 && impl.isolate->IsExecutionTerminating()) {
    impl.isolate->CancelTerminateExecution();
  }
}

ScriptError TerminatedError(const ScriptEngine::Impl& impl) {
  if (impl.stopped) return ScriptError(kStoppedText, "");
  if (impl.heapLimitReached) return ScriptError("the script was stopped: the script heap is near its limit", "");
  return ScriptError("the script was stopped", "");
}
}  // namespace

namespace detail {
ModuleSystem* ModulesOf(v8::Isolate* isolate) {
  auto& map = EngineByIsolate();
  auto it = map.find(isolate);
  return it == map.end() || !it->second->impl_->modules ? nullptr : it->second->impl_->modules.get();
}
}  // namespace detail

namespace {

// Entering an isolate costs a per-thread data lookup under a mutex and an
// allocation, entering a context a push on two stacks: too much for every
// host-to-script call. So the engine that opens a scope at the top of the
// stack (no scope open) stays entered afterwards, its isolate and its context,
// until another engine opens one at the top or it is disposed. Main thread
// only, like the engines themselves.
ScriptEngine::Impl* g_resident = nullptr;
int g_openScopes = 0;

void LeaveResident() {
  ScriptEngine::Impl* impl = g_resident;
  if (!impl) return;
  g_resident = nullptr;
  impl->residentContext->Exit();
  impl->residentContext.Clear();
  impl->residentHandles.reset();
  impl->isolate->Exit();
}

void BecomeResident(ScriptEngine::Impl& impl) {
  LeaveResident();
  impl.isolate->Enter();
  impl.residentHandles.emplace(impl.isolate);
  impl.residentContext = impl.context.Get(impl.isolate);
  impl.residentContext->Enter();
  g_resident = &impl;
}

// The engine's context as a handle; a resident engine's needs none made.
v8::Local<v8::Context> ContextOf(const ScriptEngine::Impl& impl) {
  return g_resident == &impl ? impl.residentContext : impl.context.Get(impl.isolate);
}

// Called before the isolate goes away; the engine is resident only while no
// scope is open, so its entries are the innermost ones.
void ReleaseResidency(ScriptEngine::Impl& impl) {
  if (g_resident != &impl) return;
  if (g_openScopes != 0) {
    engine::EngineLog::Error("script engine disposed while one of its scopes is open");
    g_resident = nullptr;  // its entries cannot be left out of order; the isolate stays entered
    return;
  }
  LeaveResident();
}

}  // namespace

// Also reached when construction fails half-way: the isolate must not stay
// entered when it goes.
ScriptEngine::Impl::~Impl() {
  disposing = true;
  ReleaseResidency(*this);
}

ScriptEngine::Scope::Entry::Entry(Impl& impl)
    : isolate(impl.isolate), top(g_openScopes == 0 && !impl.disposing), enteredIsolate(false) {
  if (top) {
    if (g_resident != &impl) BecomeResident(impl);
  } else if (v8::Isolate::TryGetCurrent() != isolate) {
    isolate->Enter();
    enteredIsolate = true;
  }
  ++g_openScopes;
}

ScriptEngine::Scope::Entry::~Entry() {
  --g_openScopes;
  if (enteredIsolate) isolate->Exit();
}

ScriptEngine::Scope::Scope(const ScriptEngine& engine)
    : isolate_(engine.impl_->isolate),
      entry_(*engine.impl_),
      handle_scope_(isolate_),
      context_(ContextOf(*engine.impl_)) {
  // At the top the resident entries are in place; a nested scope enters the
  // context only when script of another context (or none) is running.
  if (!entry_.top && (!isolate_->InContext() || isolate_->GetCurrentContext() != context_)) {
    context_->Enter();
    entered_context_ = true;
  }
}

ScriptEngine::Scope::~Scope() {
  if (entered_context_) context_->Exit();
}

ScriptEngine::PassScope::PassScope(const ScriptEngine& engine)
    : scope_(engine), impl_(engine.impl_.get()), outerDepth_(impl_->passDepth) {
  impl_->passDepth = g_openScopes;
}

ScriptEngine::PassScope::~PassScope() { impl_->passDepth = outerDepth_; }

bool ScriptEngine::NoScopeOpen() { return g_openScopes == 0; }

bool ScriptEngine::InPass() const { return impl_->passDepth == g_openScopes && g_openScopes > 0; }

ScriptEngine::ScriptEngine(std::shared_ptr<IModuleLoader> loader, EngineOptions options)
    : impl_(std::make_unique<Impl>()) {
  if (!loader) throw std::invalid_argument("script engine needs a module loader");
  impl_->loader = std::move(loader);
  impl_->options = options;
  Platform::Init();
  std::vector<std::string> errors;
  std::vector<std::string> args = {"tavrin"};
  SetHeapLimitFlag(options.heapLimitMb);
  impl_->setup = node::CommonEnvironmentSetup::Create(Platform::Get(), &errors, args, args,
                                                      static_cast<node::EnvironmentFlags::Flags>(kEnvironmentFlags));
  if (!impl_->setup) {
    std::string text = "script environment could not be created";
    for (const auto& e : errors) text += ": " + e;
    throw std::runtime_error(text);
  }
  impl_->isolate = impl_->setup->isolate();
  impl_->env = impl_->setup->env();
  impl_->ownLock = std::make_unique<v8::Locker>(impl_->isolate);
  {
    v8::HandleScope handles(impl_->isolate);
    impl_->context.Reset(impl_->isolate, impl_->setup->context());
  }
  EngineByIsolate()[impl_->isolate] = this;
  impl_->isolate->AddNearHeapLimitCallback(NearHeapLimit, impl_.get());
  Enlist(impl_.get());

  std::optional<std::string> failure;
  {
    Scope scope(*this);
    auto context = scope.context();
    v8::Isolate* isolate = scope.isolate();
    node::SetProcessExitHandler(impl_->env, [](node::Environment*, int code) {
      engine::EngineLog::Warning("script asked to end the process (code " + std::to_string(code) + "); ignored");
    });
    impl_->modules = std::make_unique<detail::ModuleSystem>(*this, *impl_->loader);

    v8::TryCatch try_catch(isolate);
    node::LoadEnvironment(impl_->env, [&](const node::StartExecutionCallbackInfo& info) -> v8::MaybeLocal<v8::Value> {
      v8::Local<v8::Object> control;
      if (!detail::RunBootstrap(context, info, options.inspectorPort).ToLocal(&control)) return {};
      impl_->control.Reset(isolate, control);
      return control;
    });
    if (impl_->control.IsEmpty()) {
      failure = try_catch.HasCaught() ? MakeScriptError(isolate, context, try_catch).what() : "bootstrap gave nothing";
    } else {
      detail::RemoveNodeGlobals(context);
      v8::Local<v8::Function> require;
      if (!impl_->modules->MakeRequire(context, "").ToLocal(&require) ||
          context->Global()->Set(context, ToV8String(isolate, "require"), require).IsNothing()) {
        failure = "global require could not be installed";
      }
      isolate->SetHostImportModuleDynamicallyCallback(DynamicImport);
      impl_->resource.Reset(isolate, v8::Object::New(isolate));
    }
  }
  if (failure) {
    // The destructor will not run for a half-made engine: release here.
    impl_->handles.ResetAll();
    impl_->modules.reset();
    impl_->control.Reset();
    impl_->disposing = true;
    ReleaseResidency(*impl_);
    impl_->context.Reset();
    EngineByIsolate().erase(impl_->isolate);
    Delist(impl_.get());
    impl_->isolate->RemoveNearHeapLimitCallback(NearHeapLimit, 0);
    impl_->ownLock.reset();
    throw std::runtime_error("script environment start failed: " + *failure);
  }
}

ScriptEngine::~ScriptEngine() {
  {
    Scope scope(*this);
    v8::TryCatch quiet(scope.isolate());
    v8::Local<v8::Value> close;
    auto control = impl_->control.Get(scope.isolate());
    if (control->Get(scope.context(), ToV8String(scope.isolate(), "close")).ToLocal(&close) && close->IsFunction()) {
      std::ignore = close.As<v8::Function>()->Call(scope.context(), control, 0, nullptr);
    }
    impl_->handles.ResetAll();
    impl_->modules->Reset();
    impl_->control.Reset();
    impl_->resource.Reset();
  }
  impl_->disposing = true;
  Delist(impl_.get());
  impl_->isolate->RemoveNearHeapLimitCallback(NearHeapLimit, 0);
  ReleaseResidency(*impl_);
  node::Stop(impl_->env);
  impl_->context.Reset();
  impl_->ownLock.reset();
  impl_->setup.reset();
  impl_->modules.reset();
  EngineByIsolate().erase(impl_->isolate);
}

v8::Isolate* ScriptEngine::Isolate() const { return impl_->isolate; }
v8::Local<v8::Context> ScriptEngine::Context() const { return ContextOf(*impl_); }
IModuleLoader& ScriptEngine::Loader() const { return *impl_->loader; }
detail::HandleRegistry& ScriptEngine::Handles() { return impl_->handles; }
int ScriptEngine::InspectorPort() const {
  Scope scope(*this);
  v8::TryCatch quiet(scope.isolate());
  auto control = impl_->control.Get(scope.isolate());
  v8::Local<v8::Value> url, text;
  if (!control->Get(scope.context(), ToV8String(scope.isolate(), "url")).ToLocal(&url) || !url->IsFunction() ||
      !url.As<v8::Function>()->Call(scope.context(), control, 0, nullptr).ToLocal(&text)) {
    return -1;
  }
  return detail::PortOfInspectorUrl(ToUtf8(scope.isolate(), text));
}

ScriptEngine* ScriptEngine::From(v8::Isolate* isolate) {
  auto& map = EngineByIsolate();
  auto it = map.find(isolate);
  return it == map.end() ? nullptr : it->second;
}

// Runs body inside a node callback scope; when the outermost scope closes,
// microtasks, next-tick work and rejection reports run. A script exception is
// turned into a ScriptError thrown after the scope has closed.
template <typename Body>
static v8::Local<v8::Value> RunInCallbackScope(ScriptEngine::Impl& impl, v8::Local<v8::Context> context, Body&& body) {
  v8::Isolate* isolate = impl.isolate;
  v8::EscapableHandleScope handles(isolate);
  std::optional<ScriptError> error;
  v8::Local<v8::Value> result;
  if (impl.stopped) throw ScriptError(kStoppedText, "");
  {
    DepthGuard depth(impl.scriptDepth);
    node::CallbackScope callback_scope(impl.env, impl.resource.Get(isolate), {0, 0});
    v8::TryCatch try_catch(isolate);
    if (!body().ToLocal(&result)) {
      error = try_catch.HasTerminated() ? TerminatedError(impl)
              : try_catch.HasCaught()   ? MakeScriptError(isolate, context, try_catch)
                                        : ScriptError("script call failed without an exception", "");
    }
  }
  AfterOutermostEntry(impl);
  if (error) throw *error;
  return handles.Escape(result);
}

Value ScriptEngine::Eval(std::string_view code, std::string_view chunkName) {
  Scope scope(*this);
  auto context = scope.context();
  v8::Isolate* isolate = scope.isolate();
  auto result = RunInCallbackScope(*impl_, context, [&]() -> v8::MaybeLocal<v8::Value> {
    v8::ScriptOrigin origin(isolate, ToV8String(isolate, chunkName));
    v8::ScriptCompiler::Source source(ToV8String(isolate, code), origin);
    v8::Local<v8::Script> script;
    if (!v8::ScriptCompiler::Compile(context, &source).ToLocal(&script)) return {};
    return script->Run(context);
  });
  return Value(*this, result);
}

Value ScriptEngine::ExecuteModule(const std::string& specifier) {
  Scope scope(*this);
  auto context = scope.context();
  auto result = RunInCallbackScope(*impl_, context, [&]() -> v8::MaybeLocal<v8::Value> {
    return impl_->modules->Require(context, "", specifier);
  });
  return Value(*this, result);
}

v8::Local<v8::Value> ScriptEngine::CallFunction(v8::Local<v8::Function> fn, v8::Local<v8::Value> receiver, int argc,
                                                v8::Local<v8::Value>* argv) {
  // The hot path of host-to-script calls: a plain call, then a microtask
  // checkpoint unless script is already running further up the stack (a call
  // made from inside a host function or a timer). Rejection reports and
  // node's own queued work wait for the next Tick. No handle scope of its
  // own: the result lands in the caller's, which is what an escape did.
  v8::Isolate* isolate = impl_->isolate;
  v8::Local<v8::Context> context = ContextOf(*impl_);
  v8::Local<v8::Value> result;
  std::optional<ScriptError> error;
  if (impl_->stopped) throw ScriptError(kStoppedText, "");
  {
    DepthGuard depth(impl_->scriptDepth);
    v8::TryCatch try_catch(isolate);
    if (!fn->Call(context, receiver, argc, argv).ToLocal(&result)) {
      error = try_catch.HasTerminated() ? TerminatedError(*impl_)
              : try_catch.HasCaught()   ? MakeScriptError(isolate, context, try_catch)
                                        : ScriptError("script call failed without an exception", "");
    }
  }
  if (impl_->scriptDepth == 0 && !isolate->IsExecutionTerminating()) isolate->PerformMicrotaskCheckpoint();
  AfterOutermostEntry(*impl_);
  if (error) throw *error;
  return result;
}

void ScriptEngine::Tick() {
  if (impl_->stopped) return;
  Scope scope(*this);
  {
    DepthGuard depth(impl_->scriptDepth);
    uv_run(impl_->setup->event_loop(), UV_RUN_NOWAIT);
    // Closing an outermost callback scope drains microtasks and promise work.
    node::CallbackScope drain(impl_->env, impl_->resource.Get(scope.isolate()), {0, 0});
  }
  AfterOutermostEntry(*impl_);
}

void ScriptEngine::CollectGarbage() {
  Scope scope(*this);
  scope.isolate()->LowMemoryNotification();
}

void ScriptEngine::RegisterNativeModule(const std::string& name, NativeModuleFactory factory) {
  impl_->modules->RegisterNative(name, std::move(factory));
}

v8::Local<v8::Function> ScriptEngine::NewFunction(HostCallback cb, std::string_view name) {
  v8::Isolate* isolate = impl_->isolate;
  auto& stored = impl_->hostCallbacks.emplace_back(std::make_unique<HostCallback>(std::move(cb)));
  auto tmpl = v8::FunctionTemplate::New(isolate, HostFunctionTrampoline, v8::External::New(isolate, stored.get()));
  auto fn = tmpl->GetFunction(Context()).ToLocalChecked();
  if (!name.empty()) fn->SetName(ToV8String(isolate, name));
  return fn;
}

void ScriptEngine::SetGlobal(std::string_view name,
                             const std::function<v8::Local<v8::Value>(v8::Local<v8::Context>)>& make) {
  Scope scope(*this);
  auto context = scope.context();
  if (context->Global()->Set(context, ToV8String(scope.isolate(), name), make(context)).IsNothing()) {
    throw std::runtime_error("global '" + std::string(name) + "' could not be set");
  }
}

// --- stopping scripts: the heap limit and the host's end ----------------------

namespace {

size_t NearHeapLimit(void* data, size_t current, size_t initial) {
  auto* impl = static_cast<ScriptEngine::Impl*>(data);
  impl->isolate->TerminateExecution();
  if (!impl->heapLimitReached) {
    impl->heapLimitReached = true;
    v8::HeapStatistics stats;
    impl->isolate->GetHeapStatistics(&stats);
    if (impl->options.onHeapLimit) {
      try {
        impl->options.onHeapLimit(HeapLimitReport{stats.used_heap_size(), current, initial});
      } catch (...) {
        // Inside the collector nothing may unwind.
      }
    }
  }
  // Room to unwind the stopped script and to run the quit hooks.
  return current + std::max<size_t>(initial / 2, size_t{16} << 20);
}

}  // namespace

bool ScriptEngine::StopRunningScripts() {
  std::lock_guard lock(LiveMutex());
  bool stopped = false;
  for (Impl* impl : LiveEngines()) {
    if (impl->scriptDepth.load() == 0) continue;
    impl->stopped = true;
    impl->isolate->TerminateExecution();
    stopped = true;
  }
  return stopped;
}

bool ScriptEngine::IsStopped() const { return impl_->stopped; }

}  // namespace js
