// The component that fetches the host's singletons when it is created.
#include <gtest/gtest.h>

#include "boot/legacy_update/assets_update_mgr.h"
#include "boot/legacy_update/resource_helper.h"
#include "platform/engine/testing.h"
#include "scene/camera_mgr.h"
#include "script/brenn_avoid_strip.h"
#include "sdk/android_util/quorv_to_android.h"
#include "sdk/screen_capture/screen_capture_mgr.h"
#include "ui/guide/mouse_simulator.h"

namespace {

using BrennAvoidStripTest = engine::testing::EngineTest;

TEST_F(BrennAvoidStripTest, CreationFetchesEverySingleton) {
  // Adding the component to an active object runs its creation step right away, which fills the
  // fields checked below.
  auto* strip = engine::SceneObject::Create("strip")->Add<BrennAvoidStrip>();
  // Stops the test if the first field was left empty. Each later check compares a field with the
  // singleton's own accessor, so the component must hold the shared instance and not one of its
  // own.
  ASSERT_NE(strip->_MouseSimulator.Get(), nullptr);
  EXPECT_EQ(strip->_MouseSimulator.Get(), MouseSimulator::GetInstance());
  EXPECT_EQ(strip->_ScreenCaptureMgr.Get(), ScreenCaptureMgr::GetInstance());
  EXPECT_EQ(strip->_QuorvToAndroid.Get(), QuorvToAndroid::GetInstance());
  EXPECT_EQ(strip->_AssetsUpdateMgr.Get(), AssetsUpdateMgr::GetInstance());  // an older asset check starts with it
  EXPECT_EQ(strip->_ResourceHelper, Utils::ResourceHelper::GetInstance());
  EXPECT_EQ(strip->_CameraMgr.Get(), CameraMgr::GetInstance());
  // The fetch must leave the mouse simulator ready for use, with its inner simulator already made.
  EXPECT_NE(MouseSimulator::GetInstance()->Simulator(), nullptr);
}

}  // namespace
