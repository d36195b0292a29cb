/*
 * Covers the request bus and the loading of its settings. A request made with MakeSdkParam goes
 * through SdkMgr::CallSdk to the handlers registered under its key in the shared MessageManager,
 * and answers come back through the request's own callback. The bus itself replies only when the
 * key has no entry. The settings tests feed an "SDKAsset" text and a stored "game_platform" number
 * to LoadSDKAsset and read the static GameChannel, GameArea and GamePlatform. Because these stores
 * outlive a test, the fixtures reset them on both sides.
 */
#include "sdk/sdk_mgr.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/engine/app.h"
#include "platform/engine/builtin_resources.h"
#include "platform/engine/preferences.h"
#include "platform/engine/testing.h"
#include "runtime/errors.h"
#include "runtime/message_manager.h"
#include "sdk/message_define.h"

namespace VQ::SDK {
namespace {

class SdkMgrTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    // The base fixture is set up first and torn down last, so the engine's test state surrounds
    // the clearing of handlers and settings.
    EngineTest::SetUp();
    MessageManager::Singleton().Clear();
    SdkMgr::ResetForTests();
  }
  void TearDown() override {
    MessageManager::Singleton().Clear();
    SdkMgr::ResetForTests();
    EngineTest::TearDown();
  }

  // Records every reply of one request.
  struct Replies {
    std::vector<SdkRequestData> got;
    SdkParamPtr Request(OptText data = std::nullopt) {
      // The callback captures this, so a Replies object must stay in place and outlive each
      // request it has made.
      return MakeSdkParam(std::move(data), [this](const SdkRequestData& r) { got.push_back(r); });
    }
  };
};

TEST_F(SdkMgrTest, KeyWithoutHandlerIsAnsweredAtOnceWithStatusZero) {
  Replies replies;
  SdkMgr::CallSdk(std::string(MessageDefine::Msg_SDK_GetPlatform), replies.Request("{}"));
  ASSERT_EQ(replies.got.size(), 1u);
  EXPECT_EQ(replies.got[0], SdkRequestData(0, std::string("no event handler be registered"), std::nullopt));

  // Without a callback: nothing happens, nothing is raised, nothing is logged.
  EXPECT_NO_THROW(SdkMgr::CallSdk("Msg_SDK_GetPlatform", MakeSdkParam("{}")));
  // The fixture's log must stay empty, so an unanswered request without a callback leaves no
  // trace.
  EXPECT_EQ(log().Size(), 0u);
}

TEST_F(SdkMgrTest, NullRequestWithoutHandlerIsAHostError) {
  // With no handler to pass the request to, the bus has to reach into the request itself to
  // answer, and a null one raises an error.
  EXPECT_THROW(SdkMgr::CallSdk("Msg_SDK_GetPlatform", nullptr), runtime::NullReferenceError);
}

TEST_F(SdkMgrTest, HandlersRunInRegistrationOrderWithTheSameRequest) {
  // Raw pointers are kept to prove identity: both handlers must get the very same request, not a
  // copy of it.
  std::vector<std::pair<int, SdkParam*>> seen;
  SdkMgr::Register("Msg_SDK_Share", [&](const SdkParamPtr& p) { seen.emplace_back(1, p.get()); });
  SdkMgr::Register("Msg_SDK_Share", [&](const SdkParamPtr& p) { seen.emplace_back(2, p.get()); });
  Replies replies;
  SdkParamPtr request = replies.Request();
  SdkMgr::CallSdk("Msg_SDK_Share", request);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], std::make_pair(1, request.get()));
  EXPECT_EQ(seen[1], std::make_pair(2, request.get()));
  EXPECT_TRUE(replies.got.empty());  // handlers answer, not the bus
}

TEST_F(SdkMgrTest, ThrowingHandlerStopsTheSendAndReachesTheCaller) {
  bool laterRan = false;
  SdkMgr::Register("Msg_SDK_Share", [](const SdkParamPtr&) { throw runtime::FormatError("bad payload"); });
  SdkMgr::Register("Msg_SDK_Share", [&](const SdkParamPtr&) { laterRan = true; });
  EXPECT_THROW(SdkMgr::CallSdk("Msg_SDK_Share", MakeSdkParam()), runtime::FormatError);
  // Handlers run in order of registration, so the second one would have run after the throw if the
  // bus had caught it and gone on.
  EXPECT_FALSE(laterRan);
}

TEST_F(SdkMgrTest, EntryOfAnotherTypeSwallowsTheRequest) {
  // The first registration fixes the key's argument type as std::string. The later SdkParamPtr
  // handler doesn't match and is dropped, yet the key counts as registered, so the "no event
  // handler" reply isn't sent either.
  MessageManager::Singleton().Register<std::string>("Msg_SDK_Share", Action<std::string>([](const std::string&) {}));
  bool ran = false;
  SdkMgr::Register("Msg_SDK_Share", [&](const SdkParamPtr&) { ran = true; });  // ignored
  Replies replies;
  SdkMgr::CallSdk("Msg_SDK_Share", replies.Request());
  EXPECT_FALSE(ran);
  EXPECT_TRUE(replies.got.empty());
}

TEST_F(SdkMgrTest, PlayerGradeKeyIsCaseSensitive) {
  int handled = 0;
  SdkMgr::Register(std::string(MessageDefine::MSG_SDK_Event_PlayerGrade), [&](const SdkParamPtr&) { ++handled; });
  Replies replies;
  SdkMgr::CallSdk("Msg_SDK_Event_PlayerGrade", replies.Request());
  ASSERT_EQ(replies.got.size(), 1u);
  // Status 0 is the bus's own answer for an unknown key, which shows that the differently cased
  // key missed the handler.
  EXPECT_EQ(replies.got[0].statusCode, 0);
  SdkMgr::CallSdk("MSG_SDK_Event_PlayerGrade", replies.Request());
  EXPECT_EQ(handled, 1);
}

TEST(MessageDefineTest, SixtyKeysEachNamedAfterItself) {
  EXPECT_EQ(MessageDefine::All.size(), 60u);
  EXPECT_EQ(MessageDefine::All.front(), "Msg_SDK_Init");
  EXPECT_EQ(MessageDefine::All.back(), "Msg_SDK_OpenCustomerServiceConversation");
  EXPECT_EQ(MessageDefine::Msg_SDK_Get_LoginRecord, "Msg_SDK_Get_LoginRecord");
  // A set drops duplicates, so a size equal to the list's proves that no two keys share a text.
  std::set<std::string_view> unique(MessageDefine::All.begin(), MessageDefine::All.end());
  EXPECT_EQ(unique.size(), 60u);
  int upperPrefix = 0;
  for (std::string_view key : MessageDefine::All) upperPrefix += key.starts_with("MSG_") ? 1 : 0;
  EXPECT_EQ(upperPrefix, 1);
}

// --- Settings ---

class LoadSDKAssetTest : public SdkMgrTest {
 protected:
  void SetUp() override {
    SdkMgrTest::SetUp();
    // The process id keeps test processes running at the same time out of each other's folder.
    dir_ = std::filesystem::temp_directory_path() / ("sdk_asset_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    engine::App::SetPersistentDataPath(dir_.string());
  }
  void TearDown() override {
    std::filesystem::remove_all(dir_);
    SdkMgrTest::TearDown();
  }
  std::filesystem::path dir_;
};

TEST_F(LoadSDKAssetTest, CopiesChannelAndAreaByNameAndReadsThePlatform) {
  struct Case {
    const char* asset;
    std::optional<int> storedPlatform;
    EChannelType channel;
    EAreaType area;
    EPlatformType platform;
  };
  // The members may come in either order, and a missing gameArea reads as MainLand. The platform
  // comes from the preferences instead of the asset: nothing stored gives Android, 1 gives IOS and
  // 2 gives WebGL.
  const Case cases[] = {
      {R"({"gameChannel":2,"gameArea":1})", std::nullopt, EChannelType::O_Orvi, EAreaType::OverSea,
       EPlatformType::Android},
      {R"({"gameArea":3,"gameChannel":6})", 2, EChannelType::C_APP, EAreaType::Dravik, EPlatformType::WebGL},
      {R"({"gameChannel":5})", 1, EChannelType::C_DY, EAreaType::MainLand, EPlatformType::IOS},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asset);
    SdkMgr::ResetForTests();
    // Clearing the preferences keeps one case's stored platform from leaking into the next.
    engine::PreferencesStore::DeleteAll();
    if (c.storedPlatform) engine::PreferencesStore::SetInt("game_platform", *c.storedPlatform);
    engine::BuiltinResources::Add("SDKAsset", c.asset);
    SdkMgr::LoadSDKAsset();
    EXPECT_EQ(SdkMgr::GameChannel, c.channel);
    EXPECT_EQ(SdkMgr::GameArea, c.area);
    EXPECT_EQ(SdkMgr::GamePlatform, c.platform);
  }
}

TEST_F(LoadSDKAssetTest, ReadsTheShippedFileFromTheBuiltinFolder) {
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before it is loaded.
  std::ofstream(dir_ / "SDKAsset.json") << R"({"gameChannel":3,"gameArea":2})";
  engine::BuiltinResources::SetFolder(dir_.string());
  SdkMgr::LoadSDKAsset();
  EXPECT_EQ(SdkMgr::GameChannel, EChannelType::C_WX_DK);
  EXPECT_EQ(SdkMgr::GameArea, EAreaType::OverSeaKr);
}

TEST_F(LoadSDKAssetTest, BadOrMissingAssetThrowsBeforeAnySettingChanges) {
  struct Case {
    std::optional<const char*> asset;
    bool nullReference;
  };
  const Case cases[] = {{std::nullopt, true}, {"{\"gameChannel\":", false}, {"[1,2]", false},
                        {R"({"gameChannel":"two"})", false}, {"", false}};
  // A stored 2 would turn the platform into WebGL. The IOS expected below therefore shows that a
  // failed load stops before the platform is assigned.
  engine::PreferencesStore::SetInt("game_platform", 2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asset.value_or("(missing)"));
    // Removes the asset added by the previous round; without this the missing case would depend on
    // its place in the list.
    engine::BuiltinResources::ResetForTests();
    if (c.asset) engine::BuiltinResources::Add("SDKAsset", *c.asset);
    // These values differ from what a load could plausibly leave behind by default, so a partial
    // assignment would show.
    SdkMgr::GameChannel = EChannelType::C_DY;
    SdkMgr::GameArea = EAreaType::OverSea;
    SdkMgr::GamePlatform = EPlatformType::IOS;
    // An asset that can't be found raises a null reference error, while one that is found but
    // empty, cut short or of the wrong shape raises a runtime_error.
    if (c.nullReference) {
      EXPECT_THROW(SdkMgr::LoadSDKAsset(), runtime::NullReferenceError);
    } else {
      EXPECT_THROW(SdkMgr::LoadSDKAsset(), std::runtime_error);
    }
    EXPECT_EQ(SdkMgr::GameChannel, EChannelType::C_DY);
    EXPECT_EQ(SdkMgr::GameArea, EAreaType::OverSea);
    EXPECT_EQ(SdkMgr::GamePlatform, EPlatformType::IOS);
  }
}

TEST(BuiltinResourcesTest, NamesWithPathPartsAreNeverFound) {
  engine::BuiltinResources::ResetForTests();
  auto dir = std::filesystem::temp_directory_path() / ("builtin_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "sub");
  // The file really exists, so the failed lookup of "sub/x" comes from the separator in the name
  // and not from a missing file.
  std::ofstream(dir / "sub" / "x.json") << "{}";
  std::ofstream(dir / "ok.json") << "{\"a\":1}";
  engine::BuiltinResources::SetFolder(dir.string());
  EXPECT_EQ(engine::BuiltinResources::LoadText("ok"), std::optional<std::string>("{\"a\":1}"));
  for (const char* name : {"sub/x", "../ok", "..", "", "sub\\x"}) {
    EXPECT_EQ(engine::BuiltinResources::LoadText(name), std::nullopt) << name;
  }
  engine::BuiltinResources::ResetForTests();
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace VQ::SDK
