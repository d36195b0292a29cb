#include "app/signal_watcher.h"

#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "platform/engine/app.h"
#include "platform/engine/engine_log.h"
#include "platform/js/script_engine.h"

namespace app {
namespace {

// How long the frame loop has to notice a signal before a running script is
// taken to be stuck.
constexpr auto kGrace = std::chrono::milliseconds(1000);
constexpr auto kPoll = std::chrono::milliseconds(20);

std::atomic<bool> g_loopEnded{false};

sigset_t StopSignals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  return set;
}

void OnSignal(int signal) {
  engine::EngineLog::Warning("signal " + std::to_string(signal) + ": the host is ending");
  engine::App::RequestExit(0);
  for (auto waited = std::chrono::milliseconds(0); waited < kGrace; waited += kPoll) {
    if (g_loopEnded) return;
    std::this_thread::sleep_for(kPoll);
  }
  if (!g_loopEnded && js::ScriptEngine::StopRunningScripts()) {
    engine::EngineLog::Error("a script did not return after the signal and was stopped; "
                             "the scripts' quit hooks are skipped, the preferences are still saved");
  }
}

void Watch() {
  const sigset_t set = StopSignals();
  for (;;) {
    int signal = 0;
    if (sigwait(&set, &signal) == 0) OnSignal(signal);
  }
}

}  // namespace

void SignalWatcher::Start() {
  const sigset_t set = StopSignals();
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
  // Ends with the process; it holds nothing that needs tearing down.
  std::thread(Watch).detach();
}

void SignalWatcher::LoopEnded() { g_loopEnded = true; }

}  // namespace app
