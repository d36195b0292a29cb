#pragma once
// A clean engine stand-in (manual clock, captured log) plus one script
// engine per test with every binding installed. The process-wide script
// engine start happens once per test binary.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/testing.h"
#include "platform/js/module_loader.h"
#include "platform/js/script_engine.h"
#include "script/binding/host_state.h"

namespace bindingtest {

// Modules served from memory; ".mjs" names are ES modules.
class MemoryLoader : public js::IModuleLoader {
 public:
  std::map<std::string, std::string> modules;
  bool FileExists(const std::string& path) override { return modules.count(path) > 0; }
  std::optional<std::string> ReadFile(const std::string& path, std::string& debugpath) override {
    debugpath = path;
    auto it = modules.find(path);
    if (it == modules.end()) return std::nullopt;
    return it->second;
  }
};

class BindingTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  js::ScriptEngine& Engine();
  // Evaluates and returns the result's text; a script error fails the test
  // and returns "<error: message>".
  std::string Run(const std::string& code);
  // Evaluates expecting a script error; returns its message ("" when none).
  std::string ErrorOf(const std::string& code);

  std::shared_ptr<MemoryLoader> loader = std::make_shared<MemoryLoader>();

 private:
  std::unique_ptr<js::ScriptEngine> engine_;
};

}  // namespace bindingtest
