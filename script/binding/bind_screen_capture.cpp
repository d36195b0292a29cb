// The screen capture manager: its four members, the two callbacks and the
// scene capture's render texture.
#include "script/binding/bind_sdk_support.h"
#include "script/binding/class_builder.h"
#include "sdk/screen_capture/screen_capture_mgr.h"

namespace binding::sdklib {

BindingTable ScreenCaptureMgrTable() {
  using S = ScreenCaptureMgr;
  return Class<S>("ScreenCaptureMgr")
      .Base<engine::Component>()
      .NoCtor()
      .Method<&S::CaptureWithoutUI>("CaptureWithoutUI")
      .Method<&S::CaptureWithUI>("CaptureWithUI")
      .Method<&S::Save>("Save")
      .Method<&S::QuitSave>("QuitSave")
      .Field<&S::jsOnCaptureScene>("jsOnCaptureScene")
      .Field<&S::jsOnCaptureUI>("jsOnCaptureUI")
      .Field<&S::rtWithoutUI>("rtWithoutUI")
      .Build();
}

}  // namespace binding::sdklib
