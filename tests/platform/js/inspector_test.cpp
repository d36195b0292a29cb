// The debugger: loopback only, on a configurable port, never fatal.
#include "tests/platform/js/js_test_support.h"

#include <httplib.h>

namespace jstest {
namespace {

using InspectorTest = EngineTest;

TEST_F(InspectorTest, AnswersTargetListOnLoopback) {
  // The options have to be set before the first call to Engine(), which builds the engine from
  // them. Port 0 asks the system for a free port, and InspectorPort() then returns the real one.
  options.inspectorPort = 0;
  int port = Engine().InspectorPort();
  ASSERT_GT(port, 0);
  httplib::Client client("127.0.0.1", port);
  auto res = client.Get("/json/list");
  ASSERT_TRUE(res) << httplib::to_string(res.error());
  EXPECT_EQ(res->status, 200);
  EXPECT_NE(res->body.find("webSocketDebuggerUrl"), std::string::npos) << res->body;
  EXPECT_NE(res->body.find("127.0.0.1:" + std::to_string(port)), std::string::npos) << res->body;
}

TEST_F(InspectorTest, OffWhenPortIsMinusOne) {
  // -1 turns the debugger off and is also what the engine reports.
  options.inspectorPort = -1;
  EXPECT_EQ(Engine().InspectorPort(), -1);
}

TEST_F(InspectorTest, BusyPortIsLoggedAndTheEngineGoesOn) {
  httplib::Server holder;
  // The server keeps the port bound until the test ends, so the engine is sure to find it taken.
  int busy = holder.bind_to_any_port("127.0.0.1");
  ASSERT_GT(busy, 0);
  options.inspectorPort = busy;
  // A failed start reads the same as a debugger that is switched off; the warning in the log tells
  // them apart.
  EXPECT_EQ(Engine().InspectorPort(), -1);
  EXPECT_TRUE(Log().Contains(engine::LogLevel::Warning, "debugger"));
  EXPECT_EQ(EvalString("'still running'"), "still running");
}

}  // namespace
}  // namespace jstest
