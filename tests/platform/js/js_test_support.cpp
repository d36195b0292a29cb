/*
 * Supplies the script tests with modules held in memory and a fixture that builds its engine on
 * first use. A test can therefore still change the options or the loader's contents until it first
 * touches the engine.
 */
#include "tests/platform/js/js_test_support.h"

#include <stdexcept>
#include <thread>

#include "platform/js/platform.h"

namespace jstest {

namespace {
// One process-wide start for the whole binary.
const bool kPlatformReady = (js::Platform::Init(), true);
}  // namespace

bool MapLoader::FileExists(const std::string& filepath) {
  // Lets a test simulate a file system failure for one chosen path.
  if (!throwOn.empty() && filepath == throwOn) throw std::runtime_error("disk on fire");
  return modules_.count(filepath) > 0;
}

std::optional<std::string> MapLoader::ReadFile(const std::string& filepath, std::string& debugpath) {
  // Failed reads are counted too.
  ++reads;
  debugpath = filepath;
  auto it = modules_.find(filepath);
  if (it == modules_.end()) return std::nullopt;
  return it->second.text;
}

bool MapLoader::IsESM(const std::string& filepath) {
  auto it = modules_.find(filepath);
  return it != modules_.end() && it->second.kind == js::ModuleKind::ESModule;
}

void EngineTest::SetUp() {
  ASSERT_TRUE(kPlatformReady);
  log = std::make_unique<engine::ScopedCapture>();
}

void EngineTest::TearDown() {
  // The engine goes first, so anything it logs while shutting down is still captured.
  engine_.reset();
  log.reset();
}

js::ScriptEngine& EngineTest::Engine() {
  // The options are read here once; later changes have no effect on this engine.
  if (!engine_) engine_ = std::make_unique<js::ScriptEngine>(loader, options);
  return *engine_;
}

std::string EngineTest::EvalString(const std::string& code) { return Engine().Eval(code, "test").ToString(); }

bool EngineTest::TickUntil(const std::function<bool()>& pred) {
  // The limit is real time, so a condition that never comes true fails after ten seconds instead
  // of hanging. At least one tick normally precedes the first check.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    Engine().Tick();
    if (pred()) return true;
    std::this_thread::yield();
  }
  return false;
}

}  // namespace jstest
