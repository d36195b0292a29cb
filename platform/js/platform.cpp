#include "platform/js/platform.h"

#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/engine_log.h"

namespace js {

namespace {

// Leaked on purpose: the platform outlives every static destructor.
node::InitializationResult* g_result = nullptr;

constexpr node::ProcessInitializationFlags::Flags kProcessFlags[] = {
    // The environment must not take options (a remote debugger, preloaded
    // code) from the NODE_OPTIONS environment variable.
    node::ProcessInitializationFlags::kDisableNodeOptionsEnv,
    // The host owns the terminal, its signals and the process limits.
    node::ProcessInitializationFlags::kNoStdioInitialization,
    node::ProcessInitializationFlags::kNoDefaultSignalHandling,
    node::ProcessInitializationFlags::kNoAdjustResourceLimits,
    node::ProcessInitializationFlags::kNoUseLargePages,
    node::ProcessInitializationFlags::kNoPrintHelpOrVersionOutput,
    node::ProcessInitializationFlags::kNoParseGlobalDebugVariables,
};

// Lets optimised script code call a function template's C function straight
// (V8's fast API calls; bench/binding measures one). The engine flag must be
// set before the first isolate exists.
void SetEngineFlags() {
  constexpr char kFlags[] = "--turbo-fast-api-calls";
  v8::V8::SetFlagsFromString(kFlags, sizeof(kFlags) - 1);
}

void InitOnce() {
  SetEngineFlags();
  uint64_t flags = 0;
  for (auto f : kProcessFlags) flags |= f;
  // Warnings reach the engine log through the environment's warning listener.
  std::vector<std::string> args = {"tavrin", "--no-warnings"};
  auto result = node::InitializeOncePerProcess(args, static_cast<node::ProcessInitializationFlags::Flags>(flags));
  for (const auto& e : result->errors()) engine::EngineLog::Error("script engine start: " + e);
  if (result->early_return() || !result->platform()) {
    throw std::runtime_error("script engine start failed (exit code " + std::to_string(result->exit_code()) + ")");
  }
  g_result = result.release();
}

std::once_flag g_once;

}  // namespace

void Platform::Init() { std::call_once(g_once, InitOnce); }

bool Platform::IsInitialized() { return g_result != nullptr; }

node::MultiIsolatePlatform* Platform::Get() {
  Init();
  return g_result->platform();
}

}  // namespace js
