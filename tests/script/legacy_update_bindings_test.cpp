// The older asset-check updater and bundle loader as scripts reach them: the
// updater's settings, its version order and fields, and the facade getters.
#include <gtest/gtest.h>

#include "boot/legacy_update/assets_update_config.h"
#include "boot/legacy_update/assets_update_mgr.h"
#include "boot/legacy_update/resource_helper.h"
#include "platform/engine/app.h"
#include "platform/js/script_error.h"
#include "script_test_support.h"

namespace script_test {
namespace {

// AssetsUpdateConfig keeps its settings in static members that scripts can overwrite, so TearDown
// resets them. Without that, an Appversion of '6.0.1' written by one test would still be there for
// the next one in the process.
class LegacyUpdateBindingsTest : public ScriptTest {
 protected:
  void TearDown() override {
    AssetsUpdateConfig::ResetForTests();
    ScriptTest::TearDown();
  }
};

TEST_F(LegacyUpdateBindingsTest, SettingsReadAndWriteTheHostsValues) {
  Mgr("");
  // After C++ unescaping the script holds 'a\\b//', which is the string a\b//. CheckUrl turns the
  // backslash into a slash and folds the double slash into one, giving a/b/.
  EXPECT_EQ(Text("const C = CS.AssetsUpdateConfig; [C.CheckUrl('a\\\\b//'), C.GetFileHeader, C.VersionFile,"
                 " C.Appversion, C.AssetCheckIndexUrl === ''].join()"),
            "a/b/,jar:file://,abversion.txt,5.3.4,true");
  Eval("CS.AssetsUpdateConfig.Appversion = '6.0.1'; CS.AssetsUpdateConfig.AppDownloadUrl = 'https://store/x';");
  EXPECT_EQ(AssetsUpdateConfig::Appversion, "6.0.1");
  EXPECT_EQ(AssetsUpdateConfig::AppDownloadUrl, "https://store/x");
  // The path is set after Mgr has run, so HotUrl must follow the engine's value and not one taken
  // at start.
  engine::App::SetPersistentDataPath("/persist");
  EXPECT_EQ(Text("CS.AssetsUpdateConfig.HotUrl"), "/persist");
}

TEST_F(LegacyUpdateBindingsTest, VersionOrderAndItsFormatErrorReachScripts) {
  Mgr("");
  EXPECT_EQ(Text("const M = CS.AssetsUpdateMgr; [M.IsLeftVersionSmallerThanRight('5.10', '5.3.4'),"
                 " M.IsLeftVersionSmallerThanRight('5.4', '5.3')].join()"),
            "true,false");
  // The value of the script is that of the last statement it ran, so 'caught' shows that the
  // native error arrived as a catchable script exception.
  EXPECT_EQ(Text("try { CS.AssetsUpdateMgr.IsLeftVersionSmallerThanRight('5a.1', '5.3'); 'no error' }"
                 " catch (e) { 'caught' }"),
            "caught");
}

TEST_F(LegacyUpdateBindingsTest, FacadeGivesTheUpdaterAndTheBundleLoader) {
  Mgr("");
  // join() writes null or undefined as nothing, hence the trailing comma for PanelAssetCheck.
  EXPECT_EQ(Text("const m = CS.Mgrs.AssetsMgr; [m instanceof CS.AssetsUpdateMgr, m === CS.Mgrs.AssetsMgr, m.State,"
                 " m.ResCheckProgress, m.NeedDownFilesBytes, m.IsResVersionFileDownloadFailed,"
                 " m.PanelAssetCheck].join()"),
            "true,true,ResCheck,0,0,false,");
  Eval("CS.Mgrs.AssetsMgr.ResUpdateProgress = 0.5; CS.Mgrs.AssetsMgr.State = 'CheckResFinish';");
  // 0.5 has an exact float form, so plain equality holds.
  EXPECT_EQ(AssetsUpdateMgr::GetInstance()->ResUpdateProgress, 0.5f);
  EXPECT_EQ(AssetsUpdateMgr::GetInstance()->State, "CheckResFinish");
  // typeof null is "object" too, so null is ruled out separately.
  EXPECT_EQ(Text("const r = CS.Mgrs.Resource; [typeof r, r !== null, r === CS.Mgrs.Resource].join()"),
            "object,true,true");
  EXPECT_EQ(Utils::ResourceHelper::GetInstance()->Mode(), Utils::ResourceLoadMode::Pack);
}

}  // namespace
}  // namespace script_test
