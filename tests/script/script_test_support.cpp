#include "script_test_support.h"

namespace script_test {

void ScriptTest::SetUp() {
  EngineTest::SetUp();
  JsEnvMgr::DebuggerPort = -1;
}

void ScriptTest::TearDown() {
  EngineTest::TearDown();  // destroys the manager and with it the environment
}

JsEnvMgr* ScriptTest::Mgr(const std::string& bundle) {
  JsEnvMgr* mgr = JsEnvMgr::GetInstance();
  mgr->_jsCode = bundle;
  return mgr;
}

js::Value ScriptTest::Eval(const std::string& code) { return Mgr()->Env().Eval(code, "test"); }

}  // namespace script_test
