#pragma once
// Puts every declared host type before the scripts: a global object `CS`
// (CS.Log.log(...), CS.PlayerPrefsEx.GetInt(...), CS.VQ.SDK.SdkMgr for
// dotted names) and the built-in module "jesk/host" exporting that same
// object (`import { Log } from "jesk/host"`, `require("jesk/host").Log`).
#include <v8.h>

#include "platform/js/script_engine.h"

namespace binding {

inline constexpr const char* kHostGlobalName = "CS";
inline constexpr const char* kHostModuleName = "jesk/host";

// Safe to call more than once on one engine.
void InstallAll(js::ScriptEngine& engine);

// The namespace object; needs an active Scope of the engine.
v8::Local<v8::Object> HostNamespace(js::ScriptEngine& engine);

}  // namespace binding
