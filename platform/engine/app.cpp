/*
 * Holds the application's process-wide state: platform, paths, version, reachability, notice
 * listeners and quit or exit requests. The App methods are static and work on one AppState, taking
 * its mutex for each access and returning copies. Listeners of all four kinds share one list and
 * one id sequence, and the Raise methods pass through a common function that calls them with the
 * mutex released. Quit notifies listeners and then saves preferences, while RequestExit only
 * records a status for ExitRequested to report.
 */
#include "platform/engine/app.h"

#include <exception>
#include <mutex>
#include <utility>

#include "platform/engine/engine.h"
#include "platform/engine/engine_log.h"
#include "platform/engine/preferences.h"

namespace engine {
namespace {

struct PlatformName {
  RuntimePlatform platform;
  const char* name;
};

// Used for both directions of the name conversion, so a platform missing here could be neither
// named nor parsed.
constexpr PlatformName kPlatformNames[] = {
    {RuntimePlatform::Android, "Android"},
    {RuntimePlatform::IPhone, "IPhone"},
    {RuntimePlatform::WebGL, "WebGL"},
    {RuntimePlatform::WindowsPlayer, "WindowsPlayer"},
    {RuntimePlatform::LinuxPlayer, "LinuxPlayer"},
    {RuntimePlatform::OSXPlayer, "OSXPlayer"},
    {RuntimePlatform::WindowsEditor, "WindowsEditor"},
    {RuntimePlatform::OSXEditor, "OSXEditor"},
    {RuntimePlatform::LinuxEditor, "LinuxEditor"},
};

enum class NoticeKind { LowMemory, Focus, Pause, Quit };

struct Listener {
  int id;
  NoticeKind kind;
  // Low-memory and quit listeners ignore the flag.
  std::function<void(bool)> fn;
};

constexpr const char* kDefaultVersion = "1.0.0";

struct AppState {
  // Not recursive: code holding it must not call an App method that locks it again.
  std::mutex mutex;
  RuntimePlatform platform = RuntimePlatform::Android;
  std::string persistent_path;
  std::string streaming_path;
  std::string data_path;
  std::string version = kDefaultVersion;
  NetworkReachability reachability = NetworkReachability::ViaLocalArea;
  std::vector<Listener> listeners;
  // Ids start at 1 and keep rising, even across ResetForTests.
  int next_id = 1;
  bool quit_requested = false;
  // Empty until the first RequestExit, so a status of 0 still counts as a request.
  std::optional<int> exit_requested;
  std::vector<std::string> opened_urls;
};

// Never destroyed: services (and their destructors) may reach the application
// during the process's own tear-down, in whatever order statics go.
AppState& State() {
  static AppState* const state = new AppState;
  return *state;
}

int AddListener(NoticeKind kind, std::function<void(bool)> fn) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  int id = s.next_id++;
  s.listeners.push_back({id, kind, std::move(fn)});
  return id;
}

// Listeners added during a raise wait for the next one; a listener removed
// during a raise is not called any more (its owner may be gone).
void Raise(NoticeKind kind, bool flag) {
  // Only ids are gathered here. Each listener is looked up again just before its turn, which is
  // how removals made by earlier listeners take effect.
  std::vector<int> ids;
  {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    for (const auto& l : s.listeners) {
      if (l.kind == kind) ids.push_back(l.id);
    }
  }
  for (int id : ids) {
    // A copy, so the callable stays alive while it runs even if the listener removes itself.
    std::function<void(bool)> fn;
    {
      auto& s = State();
      std::lock_guard lock(s.mutex);
      for (const auto& l : s.listeners) {
        if (l.id == id) fn = l.fn;
      }
    }
    if (!fn) continue;
    try {
      // Called without the mutex, so a listener may use App, including adding or removing
      // listeners, without deadlock. Exceptions are logged and the loop goes on, so one failing
      // listener stops neither the others nor the save in Quit.
      fn(flag);
    } catch (const std::exception& e) {
      EngineLog::Exception(e);
    } catch (...) {
      EngineLog::ExceptionText("unknown exception in an application notice listener");
    }
  }
}

// The initialiser runs during static initialisation and registers the reset step; the bool exists
// only to trigger it.
const bool kRegistered = [] {
  AddResetStep([] { App::ResetForTests(); });
  return true;
}();

}  // namespace

// A value missing from the table is reported as "Android", which is also the default platform.
const char* RuntimePlatformName(RuntimePlatform platform) {
  for (const auto& p : kPlatformNames) {
    if (p.platform == platform) return p.name;
  }
  return "Android";
}

// The match is exact and case-sensitive; on failure *out keeps its old value.
bool ParseRuntimePlatform(std::string_view name, RuntimePlatform* out) {
  for (const auto& p : kPlatformNames) {
    if (name == p.name) {
      *out = p.platform;
      return true;
    }
  }
  return false;
}

RuntimePlatform App::Platform() {
  std::lock_guard lock(State().mutex);
  return State().platform;
}

void App::SetPlatform(RuntimePlatform platform) {
  std::lock_guard lock(State().mutex);
  State().platform = platform;
}

bool App::IsEditor() {
  // Platform() takes the mutex itself, so it must not be held here.
  auto p = Platform();
  return p == RuntimePlatform::WindowsEditor || p == RuntimePlatform::OSXEditor ||
         p == RuntimePlatform::LinuxEditor;
}

std::string App::PersistentDataPath() {
  std::lock_guard lock(State().mutex);
  return State().persistent_path;
}

void App::SetPersistentDataPath(std::string path) {
  std::lock_guard lock(State().mutex);
  State().persistent_path = std::move(path);
}

std::string App::StreamingAssetsPath() {
  std::lock_guard lock(State().mutex);
  return State().streaming_path;
}

void App::SetStreamingAssetsPath(std::string path) {
  std::lock_guard lock(State().mutex);
  State().streaming_path = std::move(path);
}

std::string App::DataPath() {
  std::lock_guard lock(State().mutex);
  return State().data_path;
}

void App::SetDataPath(std::string path) {
  std::lock_guard lock(State().mutex);
  State().data_path = std::move(path);
}

std::string App::Version() {
  std::lock_guard lock(State().mutex);
  return State().version;
}

void App::SetVersion(std::string version) {
  std::lock_guard lock(State().mutex);
  State().version = std::move(version);
}

NetworkReachability App::Reachability() {
  std::lock_guard lock(State().mutex);
  return State().reachability;
}

void App::SetReachability(NetworkReachability reachability) {
  std::lock_guard lock(State().mutex);
  State().reachability = reachability;
}

int App::AddLowMemoryListener(std::function<void()> listener) {
  // The wrapper drops the flag, letting listeners without an argument share the list with those
  // that take one.
  return AddListener(NoticeKind::LowMemory, [fn = std::move(listener)](bool) { fn(); });
}

int App::AddFocusListener(std::function<void(bool)> listener) {
  return AddListener(NoticeKind::Focus, std::move(listener));
}

int App::AddPauseListener(std::function<void(bool)> listener) {
  return AddListener(NoticeKind::Pause, std::move(listener));
}

int App::AddQuitListener(std::function<void()> listener) {
  return AddListener(NoticeKind::Quit, [fn = std::move(listener)](bool) { fn(); });
}

// False means the id is unknown or was already removed.
bool App::RemoveListener(int id) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  for (auto it = s.listeners.begin(); it != s.listeners.end(); ++it) {
    if (it->id == id) {
      s.listeners.erase(it);
      return true;
    }
  }
  return false;
}

void App::RaiseLowMemory() { Raise(NoticeKind::LowMemory, false); }
void App::RaiseFocus(bool focused) { Raise(NoticeKind::Focus, focused); }
void App::RaisePause(bool paused) { Raise(NoticeKind::Pause, paused); }

// Runs once: the flag is tested and set under one lock, so of several concurrent calls only the
// first notifies and saves. The lock ends before Raise, which takes the same mutex.
void App::Quit() {
  {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.quit_requested) return;
    s.quit_requested = true;
  }
  Raise(NoticeKind::Quit, false);
  // Quit listeners may still write preferences, so the save comes after them.
  PreferencesStore::Save();
}

bool App::QuitRequested() {
  std::lock_guard lock(State().mutex);
  return State().quit_requested;
}

void App::RequestExit(int exitStatus) {
  std::lock_guard lock(State().mutex);
  // The first status wins; later requests do not replace it.
  if (!State().exit_requested) State().exit_requested = exitStatus;
}

std::optional<int> App::ExitRequested() {
  std::lock_guard lock(State().mutex);
  return State().exit_requested;
}

// Joins with exactly one slash added where needed: "data" or "data/" with "x.png" gives
// "data/x.png". An absolute second part replaces the first, so "data" with "/tmp/x" gives
// "/tmp/x". An empty part returns the other unchanged.
std::string App::PathCombine(std::string_view a, std::string_view b) {
  if (a.empty()) return std::string(b);
  if (b.empty()) return std::string(a);
  if (b.front() == '/') return std::string(b);
  std::string out(a);
  if (out.back() != '/') out.push_back('/');
  out.append(b);
  return out;
}

// Only records the address, in call order and with repeats kept, for OpenedURLs to return.
void App::OpenURL(std::string url) {
  std::lock_guard lock(State().mutex);
  State().opened_urls.push_back(std::move(url));
}

std::vector<std::string> App::OpenedURLs() {
  std::lock_guard lock(State().mutex);
  return State().opened_urls;
}

// next_id is deliberately absent from the list: an id kept from before the reset then cannot
// match, or remove, a listener added after it.
void App::ResetForTests() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.platform = RuntimePlatform::Android;
  s.persistent_path.clear();
  s.streaming_path.clear();
  s.data_path.clear();
  s.version = kDefaultVersion;
  s.reachability = NetworkReachability::ViaLocalArea;
  s.listeners.clear();
  s.quit_requested = false;
  s.exit_requested.reset();
  s.opened_urls.clear();
}

}  // namespace engine
