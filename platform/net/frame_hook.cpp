#include "platform/net/frame_hook.h"

#include "platform/engine/engine.h"
#include "platform/engine/frame_driver.h"
#include "platform/net/http_service.h"

namespace net {

namespace {

constexpr int kNoHook = -1;
int hookId = kNoHook;

void ForgetHookOnEngineReset() {
  static const bool registered = [] {
    // The engine reset drops every hook; the id must not outlive it.
    engine::AddResetStep([] { hookId = kNoHook; });
    return true;
  }();
  (void)registered;
}

}  // namespace

int InstallFrameHook() {
  ForgetHookOnEngineReset();
  if (hookId == kNoHook) hookId = engine::FrameDriver::AddPreFrameHook([] { HttpService::Poll(); });
  return hookId;
}

void RemoveFrameHook() {
  if (hookId == kNoHook) return;
  engine::FrameDriver::RemovePreFrameHook(hookId);
  hookId = kNoHook;
}

}  // namespace net
