#pragma once
// Ties the web request service to the frame loop: HttpService::Poll() runs as
// a pre-frame hook, once at the start of every frame.
namespace net {

// Adds the hook unless it is already in place (also after an engine reset,
// which clears the hooks). Returns the hook's id.
int InstallFrameHook();
void RemoveFrameHook();

}  // namespace net
