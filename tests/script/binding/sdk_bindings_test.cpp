// The SDK as scripts use it: records, the request bus with script handlers
// and replies, the login through the simulated Java side, the Android lines
// and the HTTP envelope.
#include <filesystem>

#include <unistd.h>

#include "platform/android/java_runtime.h"
#include "platform/android/publisher_sdk_preset.h"
#include "platform/engine/app.h"
#include "platform/engine/messages.h"
#include "runtime/message_manager.h"
#include "script/binding/convert.h"
#include "script/binding/install.h"
#include "sdk/android_util/android_bridge_mgr.h"
#include "sdk/android_util/quorv_to_android.h"
#include "sdk/bridge/orvi_bridge_api.h"
#include "sdk/http_envelope/http_util.h"
#include "sdk/orvi/sdk_adapter_orvi.h"
#include "sdk/sdk_mgr.h"
#include "tests/script/binding/binding_test_support.h"

namespace bindingtest {
namespace {

using VQ::SDK::SdkMgr;
using VQ::SDK::SDKAdapter_Orvi;

// Requests run from a script through SdkMgr to its handlers, some of which call Java. Here Java is
// a simulation that records each call and gives the answers a test prepares, and Frame delivers
// those that arrive later. The bus, the adapter and the Java runtime are shared by the whole
// process, so they are reset both before and after a test.
class SdkBindingsTest : public BindingTest {
 protected:
  static constexpr const char* kBridge = android::PublisherSdkPreset::kBridgeClass;
  static constexpr const char* kUtil = android::PublisherSdkPreset::kUtilClass;

  void SetUp() override {
    BindingTest::SetUp();
    // Messages for the main thread are handed out by a frame hook. Without it, Frame would not
    // deliver the answers from the Java side.
    engine::MainThreadMessages::InstallFrameHook();
    engine::App::SetPlatform(engine::RuntimePlatform::Android);
    // The process id and the test name keep tests that run in parallel out of each other's
    // directory.
    dir_ = std::filesystem::temp_directory_path() /
           ("bind_sdk_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
    engine::App::SetPersistentDataPath(dir_.string());
    OrviSDK_Bridge::OrviBridgeAPI::instance.ResetForTests();
    android::JavaRuntime::Install(java_);
    MessageManager::Singleton().Clear();
    SdkMgr::ResetForTests();
    SDKAdapter_Orvi::ResetForTests();
    QuorvToAndroid::ResetForTests();
    VQ::SDK::HttpUtil::ResetForTests();
    Run("globalThis.SDK = CS.VQ.SDK; globalThis.got = [];");
  }
  void TearDown() override {
    // The base class goes first, while the shared objects and the Java runtime are still in place.
    // The resets follow, and Java is uninstalled after them.
    BindingTest::TearDown();
    VQ::SDK::HttpUtil::ResetForTests();
    QuorvToAndroid::ResetForTests();
    SDKAdapter_Orvi::ResetForTests();
    MessageManager::Singleton().Clear();
    SdkMgr::ResetForTests();
    OrviSDK_Bridge::OrviBridgeAPI::instance.ResetForTests();
    android::JavaRuntime::Uninstall();
    // With an error code, a failed removal is ignored and does not throw out of TearDown.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  // Hands a host object to the scripts as a global.
  template <class T>
  void Give(const std::string& name, T value) {
    // The value is captured by copy and converted when the global is built. For a pointer this
    // copies just the pointer, so the object must outlive the scripts that use it.
    Engine().SetGlobal(name, [this, value](v8::Local<v8::Context>) {
      return binding::Converter<T>::To(binding::HostState::For(Engine()), value);
    });
  }

  // This must stay declared before sdk_, which is built from *java_; members are initialized in
  // the order of their declaration.
  std::shared_ptr<android::SimulatedJava> java_ = std::make_shared<android::SimulatedJava>();
  android::PublisherSdkPreset sdk_{*java_};
  std::filesystem::path dir_;
};

TEST_F(SdkBindingsTest, RecordsStartWithTheirDefaultsAndKeepWhatScriptsWrite) {
  struct Case {
    const char* expression;
    const char* value;
  };
  // Run returns text, so the expected values are strings. JSON.stringify makes an empty string
  // visible as "" and so tells it apart from null. In the pay record the unset mode joins as
  // nothing, which leaves the trailing comma. The map keeps the order in which the script wrote
  // it, b before a, and assigning to a message name has no effect and raises no error.
  const Case cases[] = {
      {"new SDK.Request_WordFilterResult().suggest", "risky"},
      {"new SDK.Request_WordFilterResult().lable", "-100"},
      {"new SDK.Request_WordFilterResult().bPass", "false"},
      {"new SDK.OpenCustomerServiceConversationParam().showMessageCard", "true"},
      {"JSON.stringify(new SDK.OpenCustomerServiceConversationParam().sendMessageImg)", "\"\""},
      {"JSON.stringify(new SDK.SDKData().openId)", "\"\""},
      {"new SDK.Send_InitData().payID", "null"},
      {"new SDK.SdkParam().sdkType", "0"},
      {"new SDK.SdkParam().data", "null"},
      {"new SDK.SdkRequestData().statusCode", "0"},
      {"new SDK.SdkParam() instanceof SDK.SdkParamBase", "true"},
      {"SDK.MessageDefine.Msg_SDK_Init", "Msg_SDK_Init"},
      {"SDK.MessageDefine.MSG_SDK_Event_PlayerGrade", "MSG_SDK_Event_PlayerGrade"},
      {"(SDK.MessageDefine.Msg_SDK_Login = 'x', SDK.MessageDefine.Msg_SDK_Login)", "Msg_SDK_Login"},
      {"(() => { const m = new SDK.MidasPayRequestParam(); m.buyQuantity = 2.5; m.env = 1; m.zoneId = 'z';"
       " return [m.buyQuantity, m.env, m.zoneId, m.mode].join(); })()",
       "2.5,1,z,"},
      {"(() => { const m = new SDK.Request_MapData_StringString(); m.mapData = { b: '2', a: '1' };"
       " return JSON.stringify(m.mapData); })()",
       "{\"b\":\"2\",\"a\":\"1\"}"},
  };
  for (const Case& c : cases) EXPECT_EQ(Run(c.expression), c.value) << c.expression;
  // The field holds whole numbers, so 1.5 is refused, not rounded.
  EXPECT_EQ(ErrorOf("new SDK.Request_WordFilterResult().lable = 1.5"), "Error: invalid arguments to lable");
}

TEST_F(SdkBindingsTest, UnhandledKeyAnswersAtOnceAndScriptHandlersAnswerTheSameRequest) {
  // With no handler the answer arrives inside CallSdk, so got is filled without a frame. The
  // reason is in jsonData with status 0, while errMsg stays null; a caller that looks at errMsg
  // alone would miss it.
  EXPECT_EQ(Run(R"(
    const p = new SDK.SdkParam();
    p.onResult = r => got.push([r.statusCode, r.jsonData, r.errMsg === null, r instanceof SDK.SdkRequestData]);
    SDK.SdkMgr.CallSdk(SDK.MessageDefine.Msg_SDK_GetPlatform, p);
    JSON.stringify(got)
  )"),
            "[[0,\"no event handler be registered\",true,true]]");
  // A request without onResult is allowed and its answer is dropped, so the count stays at the 1
  // from before.
  EXPECT_EQ(Run("SDK.SdkMgr.CallSdk('Msg_SDK_GetPlatform', new SDK.SdkParam()); got.length"), "1");
  // Handlers for one key add up and run in the order they were registered, each with the very
  // object the script sent. Both forms of SendClientMessage are used: status and text give
  // 1:first, and a ready record gives 7:null because its jsonData was never set. One request can
  // therefore be answered more than once.
  EXPECT_EQ(Run(R"(
    got = [];
    const request = new SDK.SdkParam();
    request.data = '{"k":1}';
    request.onResult = r => got.push(r.statusCode + ':' + r.jsonData);
    SDK.SdkMgr.Register('Msg_SDK_Share', req => {
      got.push(req === request, req.data);
      SDK.SdkAdapterBase.SendClientMessage(req, 1, 'first');
    });
    SDK.SdkMgr.Register('Msg_SDK_Share', req => {
      const reply = new SDK.SdkRequestData();
      reply.statusCode = 7;
      SDK.SdkAdapterBase.SendClientMessage(req, reply);
    });
    SDK.SdkMgr.CallSdk('Msg_SDK_Share', request);
    got.join('|')
  )"),
            "true|{\"k\":1}|1:first|7:null");
  // A null request with nobody to handle it is a script error, not a crash.
  EXPECT_NE(Run("try { SDK.SdkMgr.CallSdk('Msg_SDK_GetPlatform', null); 'none' } catch (e) { e.message }")
                .find("\n   at VQ.SDK.SdkMgr.CallSdk"),
            std::string::npos);
}

TEST_F(SdkBindingsTest, SettingsAndTheScriptsAdapterEntrance) {
  EXPECT_EQ(Run("[SDK.SdkMgr.AssetBundleVersion, SDK.SdkMgr.AdapterEntrance, SDK.SdkMgr.GameChannel].join()"), ",,0");
  // The numbers become enum values on the native side, 2 for the channel and 1 for the area, and
  // C++ reads the same static settings the script wrote.
  Run("SDK.SdkMgr.GameChannel = 2; SDK.SdkMgr.GameArea = 1; SDK.SdkMgr.AssetBundleVersion = '1.0.3';");
  EXPECT_EQ(SdkMgr::GameChannel, VQ::SDK::EChannelType::O_Orvi);
  EXPECT_EQ(SdkMgr::GameArea, VQ::SDK::EAreaType::OverSea);
  EXPECT_EQ(SdkMgr::AssetBundleVersion, "1.0.3");
  // The script object is wrapped for C++ yet reads back as the same object. The call from C++ has
  // to keep it as this, or the tag would be missing from 'local:t'.
  EXPECT_EQ(Run("globalThis.entrance = { GetLocalData() { return 'local:' + this.tag; }, tag: 't' };"
                "SDK.SdkMgr.AdapterEntrance = entrance; SDK.SdkMgr.AdapterEntrance === entrance"),
            "true");
  ASSERT_NE(SdkMgr::AdapterEntrance, nullptr);
  EXPECT_EQ(SdkMgr::AdapterEntrance->GetLocalData(), "local:t");
  // Null clears the native pointer too, so C++ code must check it before use.
  EXPECT_EQ(Run("SDK.SdkMgr.AdapterEntrance = null; SDK.SdkMgr.AdapterEntrance"), "null");
  EXPECT_EQ(SdkMgr::AdapterEntrance, nullptr);
}

// The login as a game script runs it, through the simulated publisher SDK.
TEST_F(SdkBindingsTest, LoginFromAScriptEndToEnd) {
  // This comes before the script's calls because the adapter provides the handlers. A key without
  // one would be answered at once with status 0, as the test above shows.
  SDKAdapter_Orvi::OnCreate();
  // The answer is queued ahead because Java is asked for the configuration while the script's call
  // is running.
  sdk_.QueueAnswer(kBridge, "getConfigs", R"({"channel":"orvi"})");
  Run(R"(
    const config = new SDK.SdkParam();
    config.onResult = r => got.push('config ' + r.statusCode + ' ' + r.jsonData);
    SDK.SdkMgr.CallSdk(SDK.MessageDefine.Msg_SDK_GetCommonConfig, config);
    const login = new SDK.SdkParam();
    login.data = JSON.stringify({ loginOption: 1 });
    login.onResult = r => got.push('login ' + r.statusCode + ' ' + r.jsonData);
    SDK.SdkMgr.CallSdk(SDK.MessageDefine.Msg_SDK_Login, login);
  )");
  // The login goes out during the script's call. The count is asserted before calls[0] is read,
  // since indexing an empty list would be undefined.
  auto calls = java_->CallsTo(kBridge, "login");
  ASSERT_EQ(calls.size(), 1u);
  // Java gets the name of the receiver and of the method to answer to, then the option as text.
  // The script's loginOption of 1 arrives as "4", so the adapter maps it and does not pass it
  // through.
  EXPECT_EQ(calls[0].args, (std::vector<android::JavaValue>{std::string("SDKComponent_Orvi"),
                                                            std::string("GetLoginToken"), std::string("4")}));
  EXPECT_EQ(Run("got.length"), "0");  // answers come in a later frame, never inside the call

  const std::string record = R"({"result":"succeed","uid":"u-77","userId":"1001","third_id":"","cur_time":1700000000})";
  // Java answers the recorded login call here, but the script hears of it when Frame runs.
  sdk_.AnswerLast(kBridge, "login", record);
  Frame();
  // Both answers arrive in the order of the requests. The configuration reports 1 and the login
  // 100, and each JSON text is passed on unchanged, so scripts can rely on fields such as the
  // empty third_id.
  EXPECT_EQ(Run("got.join('\\n')"), "config 1 {\"channel\":\"orvi\"}\nlogin 100 " + record);
}

TEST_F(SdkBindingsTest, UtilityCallsAndAnswersThroughQuorvToAndroid) {
  // The scripts need the instance itself, because Java's answers come in through its methods while
  // requests go out through static ones.
  Give<QuorvToAndroid*>("qta", QuorvToAndroid::GetInstance());
  // The first half leaves callbacks waiting and the last three lines play Java's answers. Each
  // answer goes to jsExecuteCommand first and then to its waiting callback. '0,1' turns into true
  // for the redeem code, and the last answer has no callback waiting, so it leaves just its
  // command entry.
  Run(R"(
    qta.jsExecuteCommand = (name, text) => got.push('cmd ' + name + ' ' + text);
    CS.QuorvToAndroid.getChannel(text => got.push('channel ' + text));
    CS.QuorvToAndroid.showFeedAd(320, 50.5, 8);
    CS.QuorvToAndroid.trackEvent('level', '{"n":3}');
    CS.QuorvToAndroid.isShowRedeemCode(open => got.push('redeem ' + open));
    qta.getChannel('orvi');
    qta.onIsShowRedeemCode('0,1');
    qta.isProtectionBtnVisible('True');
  )");
  EXPECT_EQ(Run("got.join('|')"),
            "cmd getChannel orvi|channel orvi|cmd onIsShowRedeemCode 0,1|redeem true|cmd isProtectionBtnVisible True");
  auto feed = java_->CallsTo(kUtil, "showFeedAd");
  ASSERT_EQ(feed.size(), 1u);
  // The signature is three doubles, so the script's whole numbers 320 and 8 are passed as 320.0
  // and 8.0.
  EXPECT_EQ(feed[0].signature, "(DDD)V");
  EXPECT_EQ(feed[0].args, (std::vector<android::JavaValue>{320.0, 50.5, 8.0}));
  auto track = java_->CallsTo(kUtil, "trackEvent");
  ASSERT_EQ(track.size(), 1u);
  EXPECT_EQ(track[0].args, (std::vector<android::JavaValue>{std::string("level"), std::string("{\"n\":3}")}));
  // Script values become typed Java arguments.
  Run("CS.QuorvToAndroid.QuorvCallJava('trackingEvent', ['a', 3, 2.5, true, null, ['x', 'y']])");
  auto typed = java_->CallsTo(kUtil, "trackingEvent");
  ASSERT_EQ(typed.size(), 1u);
  // No fixed signature guides the conversion here, so the value decides: 3 becomes an int and 2.5
  // a double, unlike the 320 above. Null and a list of strings have Java types of their own.
  EXPECT_EQ(typed[0].args, (std::vector<android::JavaValue>{std::string("a"), int32_t{3}, 2.5, true,
                                                            android::JavaNull{},
                                                            android::JavaStrings{"x", "y"}}));
}

TEST_F(SdkBindingsTest, ActivityCallsByNameThroughAndroidBridgeMgr) {
  // The method takes a string and an int and returns a string. The handler reads args[1] as
  // int32_t, so it also fails if the script's 4 arrives as a double.
  sdk_.DefineActivityMethod("greet", "(Ljava/lang/String;I)Ljava/lang/String;",
                            [](const android::JavaObjectRef&, const std::vector<android::JavaValue>& args) {
                              return android::JavaValue(std::get<std::string>(args[0]) + "#" +
                                                        std::to_string(std::get<int32_t>(args[1])));
                            });
  Give<AndroidBridgeMgr*>("bridge", AndroidBridgeMgr::GetInstance());
  // Text from CallKeshFunc and from ExecuteCommand ends up in the same handler, in call order. The
  // values 'hi' and 4 come back as hi#4 within the same call.
  EXPECT_EQ(Run(R"(
    bridge.jsExecuteCommand = text => got.push(text);
    bridge.CallKeshFunc('from java');
    bridge.ExecuteCommand('direct');
    [bridge.CallAndroidFuncAndReturnString('greet', ['hi', 4]), got.join('|')].join('|')
  )"),
            "hi#4|from java|direct");
  // A Java failure reaches the script as an error it can catch.
  EXPECT_NE(Run("try { bridge.CallAndroidFunc('nonesuch', []); 'none' } catch (e) { e.message }")
                .find("\n   at AndroidBridgeMgr.CallAndroidFunc"),
            std::string::npos);
}

TEST_F(SdkBindingsTest, HttpEnvelopeFromScripts) {
  // The key has 32 characters and the IV 16, the sizes of an AES-256 key and one AES block. The é
  // takes two bytes in UTF-8, so the round trip also shows that text is encrypted as bytes and
  // restored whole.
  EXPECT_EQ(Run(R"(
    const key = CS.HttpUtil.GetAesKey(), iv = CS.HttpUtil.GetIv();
    const body = JSON.parse(CS.HttpUtil.getBody('{"a":"é"}', key, iv));
    [key.length, iv.length, /^[A-Za-z0-9]+$/.test(key + iv),
     CS.HttpUtil.decryptData(body.encrypted_data, key, iv)].join()
  )"),
            "32,16,true,{\"a\":\"é\"}");
  // Fixed inputs give a fixed body, which a round trip could not pin down. The JSON is 10 bytes,
  // padded to one block of 16, and that makes 24 characters of Base64.
  EXPECT_EQ(Run("CS.HttpUtil.getBody('{\"a\":\"é\"}', '0123456789abcdef0123456789abcdef', 'abcdef9876543210')"),
            "{\"encrypted_data\":\"eLmcpHh0rh+1+EKg8BbZcg==\"}");
  // Each call fails in its own way: no init has run since the reset, the secret is not Base64, or
  // the data cannot be decoded.
  const char* failing[][2] = {
      {"CS.HttpUtil.GetAuthParam('0123456789abcdef0123456789abcdef', 'abcdef9876543210')", "GetAuthParam"},
      {"CS.HttpUtil.init('app', 'not base64!', '1.0')", "init"},
      {"CS.HttpUtil.decryptData('%%%', 'k', 'i')", "decryptData"},
  };
  // A call that doesn't throw yields 'none', which lacks the stack line and fails the check. The
  // script thus has to receive a catchable error that names the member.
  for (const auto& [call, member] : failing) {
    EXPECT_NE(Run(std::string("try { ") + call + "; 'none' } catch (e) { e.message }")
                  .find(std::string("\n   at HttpUtil.") + member),
              std::string::npos)
        << call;
  }
  // Logging is switched on first. The null content must not raise an error, and the check below
  // covers the first entry, with tag and content on separate lines.
  Run("CS.HttpUtil.setLogger(true); CS.HttpUtil.log('tag', 'content'); CS.HttpUtil.log('empty', null)");
  EXPECT_TRUE(log().Contains("tag\ncontent\n"));
}

}  // namespace
}  // namespace bindingtest
