#pragma once
// Where the script debugger may listen. On a phone any app can reach
// 127.0.0.1, so an Android build listens only when it was made with script
// debugging (the build option TAVRIN_SCRIPT_DEBUGGING, off by default); the
// desktop host keeps its port setting.
#ifndef TAVRIN_SCRIPT_DEBUGGING
#define TAVRIN_SCRIPT_DEBUGGING 0
#endif

namespace script {

#ifdef __ANDROID__
inline constexpr bool kAndroidBuild = true;
#else
inline constexpr bool kAndroidBuild = false;
#endif
inline constexpr bool kScriptDebuggingBuild = TAVRIN_SCRIPT_DEBUGGING != 0;

// The port the debugger gets: the requested one (-1 off, 0 any free port),
// or -1 on an Android build without script debugging.
constexpr int DebuggerPortFor(int requested, bool androidBuild = kAndroidBuild,
                              bool debuggingBuild = kScriptDebuggingBuild) {
  return androidBuild && !debuggingBuild ? -1 : requested;
}

}  // namespace script
