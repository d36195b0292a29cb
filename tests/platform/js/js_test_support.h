#pragma once
// Shared pieces of the script engine tests: an in-memory module loader and a
// fixture owning one engine (the process-wide start happens once per binary).
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/engine/engine_log.h"
#include "platform/js/function.h"
#include "platform/js/module_loader.h"
#include "platform/js/script_engine.h"

namespace jstest {

class MapLoader : public js::IModuleLoader, public js::IModuleKind {
 public:
  void Add(const std::string& id, std::string text, js::ModuleKind kind) { modules_[id] = {std::move(text), kind}; }
  bool FileExists(const std::string& filepath) override;
  std::optional<std::string> ReadFile(const std::string& filepath, std::string& debugpath) override;
  bool IsESM(const std::string& filepath) override;
  int reads = 0;
  std::string throwOn;  // a specifier whose lookup throws

 private:
  struct Entry {
    std::string text;
    js::ModuleKind kind;
  };
  std::map<std::string, Entry> modules_;
};

constexpr auto ESM = js::ModuleKind::ESModule;
constexpr auto CJS = js::ModuleKind::CommonJS;

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // The engine, made on first use so a test can add modules before.
  js::ScriptEngine& Engine();
  std::string EvalString(const std::string& code);
  // Ticks until pred holds or a generous deadline passes (timers run on the
  // event loop's own clock).
  bool TickUntil(const std::function<bool()>& pred);

  std::shared_ptr<MapLoader> loader = std::make_shared<MapLoader>();
  js::EngineOptions options{.inspectorPort = -1};
  engine::CaptureSink& Log() { return **log; }
  std::unique_ptr<engine::ScopedCapture> log;
  std::unique_ptr<js::ScriptEngine> engine_;
};

}  // namespace jstest
