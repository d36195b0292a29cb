#pragma once
// Application services: what the device tells the game about itself (platform,
// folders, network reachability) and the notices it sends (low memory, focus,
// pause, quit). Everything here is a setting of the executable or a hook that
// tests raise by hand; nothing probes the real machine.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class RuntimePlatform {
  Android,
  IPhone,
  WebGL,
  WindowsPlayer,
  LinuxPlayer,
  OSXPlayer,
  WindowsEditor,
  OSXEditor,
  LinuxEditor,
};

// The platform's name as written in settings and logs ("Android", "IPhone", ...).
const char* RuntimePlatformName(RuntimePlatform platform);
// Parses a name written by RuntimePlatformName; false when the name is unknown.
bool ParseRuntimePlatform(std::string_view name, RuntimePlatform* out);

enum class NetworkReachability {
  NotReachable,
  ViaCarrier,    // mobile data network
  ViaLocalArea,  // Wi-Fi or cable
};

class App {
 public:
  static RuntimePlatform Platform();
  static void SetPlatform(RuntimePlatform platform);
  // True on the desktop editor platforms.
  static bool IsEditor();

  // Folders handed to the executable. Empty until set.
  static std::string PersistentDataPath();
  static void SetPersistentDataPath(std::string path);
  static std::string StreamingAssetsPath();
  static void SetStreamingAssetsPath(std::string path);
  static std::string DataPath();
  static void SetDataPath(std::string path);

  // The application's version text, a setting of the executable ("1.0.0"
  // until set).
  static std::string Version();
  static void SetVersion(std::string version);

  static NetworkReachability Reachability();
  static void SetReachability(NetworkReachability reachability);

  // Notice listeners. Every Add* returns an id unique across all kinds of
  // notice; RemoveListener(id) drops it, whatever its kind. Listeners run on
  // the thread that raises the notice, in the order they were added; one that
  // throws is logged and the others still run. Listeners may add or remove
  // listeners: one added during a raise first runs on the next raise, one
  // removed during a raise is not called again.
  static int AddLowMemoryListener(std::function<void()> listener);
  static int AddFocusListener(std::function<void(bool focused)> listener);
  static int AddPauseListener(std::function<void(bool paused)> listener);
  static int AddQuitListener(std::function<void()> listener);
  static bool RemoveListener(int id);

  static void RaiseLowMemory();
  static void RaiseFocus(bool focused);
  static void RaisePause(bool paused);

  // Runs the quit notices (once per run, however often it is called), saves the
  // preferences and marks the run as ending; the frame loop of the executable
  // stops when it sees QuitRequested().
  static void Quit();
  static bool QuitRequested();
  // Asks the executable to end with this exit status, from any thread: its
  // frame loop stops at the next frame and quits as above. Unlike Quit() it
  // runs nothing at once, so it is safe where scripts must not be called (a
  // signal watcher, the script engine's collector). The first request wins.
  static void RequestExit(int exitStatus);
  static std::optional<int> ExitRequested();

  // Joins two path parts with one '/', like the platform's path join: an empty
  // part yields the other, an absolute second part replaces the first.
  static std::string PathCombine(std::string_view a, std::string_view b);

  // Opening a URL hands it to the device; here it is only recorded.
  static void OpenURL(std::string url);
  static std::vector<std::string> OpenedURLs();

  // Back to the defaults: Android, empty folders, version "1.0.0", reachable via local area,
  // no listeners, no quit, no recorded URLs.
  static void ResetForTests();
};

}  // namespace engine
