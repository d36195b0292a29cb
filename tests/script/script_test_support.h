#pragma once
// A fixture for the script host: a clean engine per test and the script
// environment's debugger off. Environments come with every bound host class,
// so module binders fill delegates as scripts do (b.jsUpdate = fn).
#include <string>

#include "platform/engine/testing.h"
#include "platform/js/function.h"
#include "script/js_env_mgr.h"

namespace script_test {

class ScriptTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The manager with this bundle text, environment not yet created.
  JsEnvMgr* Mgr(const std::string& bundle);
  JsEnvMgr* Mgr() { return JsEnvMgr::GetInstance(); }
  // Evaluates in the manager's environment.
  js::Value Eval(const std::string& code);
  js::Function Fn(const std::string& code) { return js::Function::From(Eval(code)); }
  std::string Text(const std::string& code) { return Eval(code).ToString(); }
  double Number(const std::string& code) { return Eval(code).ToNumber(); }
};

}  // namespace script_test
