// Script calls of the bound host types' main members.
#include <httplib.h>

#include <chrono>
#include <thread>

#include "boot/web_request_mgr.h"
#include "platform/engine/debug.h"
#include "platform/engine/frame_driver.h"
#include "platform/net/http_service.h"
#include "runtime/log.h"
#include "script/binding/convert.h"
#include "tests/script/binding/binding_test_support.h"

namespace bindingtest {
namespace {

using engine::LogLevel;

// Checks through script text what the bound logging, preferences, message and codec types return,
// log or throw: Run hands back a script's result as text, and ErrorOf the message of what it
// throws. Several tests build on script variables or log settings left by an earlier Run in the
// same test, so the order of the calls matters. The web-request fixture adds a real HTTP server on
// a loopback port with its own thread, while the client is polled before frames. Its answers
// gather in the script array got, and AwaitAnswers pumps frames until enough have come.
class HostTypesTest : public BindingTest {};

TEST_F(HostTypesTest, LogJoinsArgumentsAndHonoursItsFlags) {
  // Each written argument is followed by a space, so the line ends in one. The null adds nothing,
  // not even its space, and true takes the host's spelling True.
  Run("CS.Log.log('a', null, 3, true, 0.5)");
  EXPECT_TRUE(log().Contains(LogLevel::Plain, "CSCodeTag:a 3 True 0.5 "));
  // A call without arguments writes the bare tag. Switching IsCanLog off silences log alone: the
  // warning after it still comes out, and the new tag stays in force for the calls further down.
  Run("CS.Log.tag = 'T:'; CS.Log.log(); CS.Log.IsCanLog = false; CS.Log.log('hidden'); CS.Log.warn('w')");
  EXPECT_TRUE(log().Contains(LogLevel::Plain, "T:"));
  EXPECT_FALSE(log().Contains("hidden"));
  EXPECT_TRUE(log().Contains(LogLevel::Warning, "T:w "));
  EXPECT_EQ(Run("[CS.Log.tag, CS.Log.IsCanLog, CS.Log.IsCanWarn, CS.Log.GetLogStr('x', 1)].join()"),
            "T:,false,true,T:x 1 ");
  // Plain logging is off at this point, so the first value shows that level 3 turns it on again,
  // and the second that level 99 turns it off.
  EXPECT_EQ(Run("CS.Log.SetLogLevel(3); const a = CS.Log.IsCanLog; CS.Log.SetLogLevel(99); a + ',' + CS.Log.IsCanLog"),
            "true,false");
  // Both calls still reach the log although SetLogLevel(99) has just left plain logging off.
  Run("CS.Log.LogError('plain error'); CS.Log.LogException(new Error('boom'))");
  EXPECT_TRUE(log().Contains(LogLevel::Error, "plain error"));
  EXPECT_TRUE(log().Contains(LogLevel::Exception, "Error: boom"));
  EXPECT_EQ(Run("CS.Log.IsDebug = true; CS.Log.IsDebug"), "true");
}

TEST_F(HostTypesTest, LogWritesHostObjectsInTheirHostTextForm) {
  EXPECT_EQ(Run("const hero = new CS.SceneObject('Hero'), gone = new CS.SceneObject('gone');\n"
                "CS.SceneObject.Destroy(gone);\n"
                "CS.Log.GetLogStr(hero, hero.transform, new CS.Log(), { a: 1 })"),
            "CSCodeTag:Hero (SceneObject) Hero (Transform) Log [object Object] ");
  // The frame gives the Destroy above time to take effect. After it the script's reference is
  // written as null with its space, unlike a plain null argument, which is left out altogether.
  Frame();
  Run("CS.Log.log('gone:', gone)");
  EXPECT_TRUE(log().Contains(LogLevel::Plain, "CSCodeTag:gone: null "));
}

TEST_F(HostTypesTest, LogDrawsDebugLinesThroughEachForm) {
  Run(R"(
    const a = new CS.Vector3(0, 0, 0), b = new CS.Vector3(1, 2, 3), c = new CS.Color(0, 1, 0, 1);
    CS.Log.DrawLine(a, b);
    CS.Log.DrawLine(a, b, c);
    CS.Log.DrawLine(a, b, c, 2);
    CS.Log.DrawRay(a, b, c);
  )");
  auto lines = engine::Debug::Lines();
  ASSERT_EQ(lines.size(), 4u);
  // The form without a colour draws in red.
  EXPECT_EQ(lines[0].color, engine::Color(1, 0, 0, 1));
  EXPECT_EQ(lines[1].end, engine::Vector3(1, 2, 3));
  EXPECT_EQ(lines[2].color, engine::Color(0, 1, 0, 1));
  EXPECT_EQ(ErrorOf("CS.Log.DrawLine(1, 2)"), "Error: invalid arguments to DrawLine");
}

TEST_F(HostTypesTest, PlayerPrefsGettersWithAndWithoutDefaults) {
  // JSON.stringify makes the empty default of GetString visible as two quotes; joined as it is, it
  // would look like a missing item.
  EXPECT_EQ(Run(R"(
    const P = CS.PlayerPrefsEx;
    P.SetInt('n', 5); P.SetFloat('f', 0.5); P.SetString('s', 'text');
    [P.GetInt('n'), P.GetInt('absent'), P.GetInt('absent', -1), P.GetFloat('f'), P.GetFloat('absent'),
     P.GetString('s'), JSON.stringify(P.GetString('absent')), P.GetString('absent', 'd'), P.HasKey('n')].join()
  )"),
            "5,0,-1,0.5,0,text,\"\",d,true");
  EXPECT_EQ(Run("CS.PlayerPrefsEx.DeleteKey('n'); CS.PlayerPrefsEx.HasKey('n')"), "false");
  EXPECT_EQ(Run("CS.PlayerPrefsEx.DeleteAll(); CS.PlayerPrefsEx.Save(); CS.PlayerPrefsEx.HasKey('s')"), "false");
  // Each call breaks one rule: a fractional default for an integer, an argument too many, a key
  // that is no string, a number as the default of a string, and a missing value. The expected name
  // is the text before the parenthesis, as GetInt from GetInt(1).
  for (const char* call : {"GetInt('k', 1.5)", "GetInt('k', 1, 2)", "GetInt(1)", "GetString('k', 3)", "SetInt('k')"}) {
    std::string name = std::string(call).substr(0, std::string(call).find('('));
    EXPECT_EQ(ErrorOf(std::string("CS.PlayerPrefsEx.") + call), "Error: invalid arguments to " + name) << call;
  }
}

TEST_F(HostTypesTest, MessageManagerObjectsFromScripts) {
  // The comma expression drops the results of Init and Clear, so |done appears only if neither of
  // them throws.
  EXPECT_EQ(Run(R"(
    const m = new CS.MessageManager();
    [m.Has('x'), m instanceof CS.MessageManager].join() + (m.Init(), m.Clear(), '|done')
  )"),
            "false,true|done");
}

TEST_F(HostTypesTest, CodecsRoundTripAndReportFailures) {
  EXPECT_EQ(Run("CS.GzipCompression.Decompress(CS.GzipCompression.Compress('存档 save ✓'))"), "存档 save ✓");
  EXPECT_EQ(Run("JSON.stringify(CS.GzipCompression.Decompress('not base64!'))"), "\"\"");
  EXPECT_TRUE(log().Contains(LogLevel::Error, "GzipCompression.Decompress--解压存档失败："));
  // Codes 0 to 255 stand for single characters and new entries start at 256: ab becomes 256, ba
  // 257 and aba 258. The text is thus sent as a, b, ab, aba, which gives 97,98,256,258.
  EXPECT_EQ(Run("CS.LZWCompression.CompressToString('abababa')"), "97,98,256,258");
  EXPECT_EQ(Run("CS.LZWCompression.DecompressByString('97,98,256,258')"), "abababa");
  EXPECT_EQ(Run("CS.LZWCompression.Compress('abab').join()"), "97,98,256");
  // Code 256 is used here before its entry is complete. The decoder must then take the previous
  // text plus its own first character, a + a, so the result is a followed by aa.
  EXPECT_EQ(Run("CS.LZWCompression.Decompress([97, 256])"), "aaa");
  // A host failure arrives as a script error the script can catch.
  EXPECT_EQ(Run("let m; try { CS.LZWCompression.Compress('\\u0100'); } catch (e) { m = e.message; } "
                "m.includes('\\n   at LZWCompression.Compress')"),
            "true");
}

class WebRequestScriptTest : public BindingTest {
 protected:
  void SetUp() override {
    BindingTest::SetUp();
    // Polling is tied to frames, so the Frame calls in AwaitAnswers are what carries finished
    // requests back to the scripts.
    engine::FrameDriver::AddPreFrameHook([] { net::HttpService::Poll(); });
    server_.Get("/ok", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
    server_.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(req.get_header_value("X-Tag") + ":" + req.body, "text/plain");
    });
    // One request per connection: no server worker is left waiting on an idle connection when
    // TearDown stops the server.
    server_.set_keep_alive_max_count(1);
    // Binding comes before the thread starts so that the chosen port is known here. The loop below
    // then holds the test back until the server is really listening.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::yield();
    // Scripts cannot construct a WebRequestMgr, so the existing instance is handed to them as a
    // global.
    Engine().SetGlobal("mgr", [this](v8::Local<v8::Context>) {
      return binding::Converter<WebRequestMgr*>::To(binding::HostState::For(Engine()), WebRequestMgr::GetInstance());
    });
    Run("globalThis.base = 'http://127.0.0.1:" + std::to_string(port_) + "'; globalThis.got = [];");
  }
  void TearDown() override {
    // stop makes the listening call return, which join waits for. The thread must be joined before
    // the fixture is destroyed, since destroying a joinable std::thread ends the program.
    server_.stop();
    thread_.join();
    BindingTest::TearDown();
  }
  // Frames until the script's `got` holds n answers; loopback needs real time.
  bool AwaitAnswers(int n) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
      Frame();
      // The count must match exactly, so n has to be the total number of answers the script will
      // ever push.
      if (Run("got.length") == std::to_string(n)) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }

  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
};

TEST_F(WebRequestScriptTest, StartingOperationsCallBackIntoScript) {
  Run(R"(
    mgr.StartHttpRequest(base + '/ok', t => got.push('get:' + t), () => got.push('get failed'));
    mgr.StartPostRequest2(base + '/echo', { 'X-Tag': 'h' }, { k: 'v' }, t => got.push('post:' + t), null);
  )");
  ASSERT_TRUE(AwaitAnswers(2));
  // The two requests may finish in either order, hence the sort. The object given as the post data
  // arrives as JSON text.
  EXPECT_EQ(Run("got.sort().join('|')"), "get:hello|post:h:{\"k\":\"v\"}");
}

TEST_F(WebRequestScriptTest, StaticRoutineRunsOnAComponentOfTheScriptsChoice) {
  // The static call only builds the routine, and StartRoutine runs it and returns a positive
  // number. A routine can be started once, so the second start throws; the script keeps just the
  // first line of that message.
  Run(R"(
    const routine = CS.WebRequestMgr.QuorvWebRequestPost(base + '/echo', 'body', '{"X-Tag":"t"}',
                                                         t => got.push(t), () => got.push('failed'));
    globalThis.started = mgr.StartRoutine(routine) > 0;
    let again = '';
    try { mgr.StartRoutine(routine); } catch (e) { again = e.message.split('\n')[0]; }
    globalThis.again = again;
  )");
  ASSERT_TRUE(AwaitAnswers(1));
  EXPECT_EQ(Run("[started, got[0], again].join('|')"), "true|t:body|the routine is missing or was started already");
  EXPECT_NE(ErrorOf("new CS.WebRequestMgr()").find("cannot be constructed"), std::string::npos);
}

}  // namespace
}  // namespace bindingtest
