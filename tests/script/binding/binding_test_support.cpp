/*
 * Gives each test a script engine that Engine() builds on first use and TearDown destroys, so a
 * test that runs no script never makes one. Run and ErrorOf evaluate in that same engine, so names
 * declared by one script stay visible to the next within a test.
 */
#include "tests/script/binding/binding_test_support.h"

#include "platform/js/platform.h"
#include "platform/js/script_error.h"
#include "runtime/log.h"
#include "script/binding/install.h"

namespace bindingtest {

namespace {
const bool kPlatformReady = (js::Platform::Init(), true);
}  // namespace

void BindingTest::SetUp() {
  ASSERT_TRUE(kPlatformReady);
  EngineTest::SetUp();
  Log::ResetForTests();
}

void BindingTest::TearDown() {
  engine_.reset();
  Log::ResetForTests();
  EngineTest::TearDown();
}

js::ScriptEngine& BindingTest::Engine() {
  if (!engine_) {
    engine_ = std::make_unique<js::ScriptEngine>(loader, js::EngineOptions{.inspectorPort = -1});
    binding::InstallAll(*engine_);
  }
  return *engine_;
}

std::string BindingTest::Run(const std::string& code) {
  try {
    return Engine().Eval(code, "test").ToString();
  } catch (const js::ScriptError& e) {
    ADD_FAILURE() << "script error: " << e.what() << "\n" << e.Stack();
    return std::string("<error: ") + e.what() + ">";
  }
}

std::string BindingTest::ErrorOf(const std::string& code) {
  try {
    Engine().Eval(code, "test");
  } catch (const js::ScriptError& e) {
    return e.what();
  }
  return "";
}

}  // namespace bindingtest
