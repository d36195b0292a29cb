#pragma once
// The script error a failing host member raises: the host exception's message
// followed by a stack trace. The host has no stack of its own to show, so the
// trace is the bound member as its first frame ("   at Log.LogError"),
// then the script frames of the call.
#include <string>
#include <string_view>

#include <v8.h>

namespace binding {

// The message text: message, "\n   at <type>.<member>", then one line per script frame.
std::string HostErrorMessage(v8::Isolate* isolate, std::string_view type, std::string_view member,
                             std::string_view message);
void ThrowHostError(v8::Isolate* isolate, std::string_view type, std::string_view member, std::string_view message);

}  // namespace binding
