/*
 * Keeps typed values in one process-wide map guarded by a mutex, and moves them to and from a JSON
 * file. The public calls lock, then run LoadLocked, which reads the file once and does nothing
 * afterwards until a reload. Parse accepts or rejects a file as a whole; a rejected one is renamed
 * aside, and if that fails, saving is blocked. Save serialises the whole map while holding the
 * lock and replaces the file through a temporary one. The mutex is not recursive, so code that
 * holds it must not call a public method that locks.
 */
#include "platform/engine/preferences.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <variant>

#include "platform/engine/app.h"
#include "platform/engine/engine.h"
#include "platform/engine/engine_log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using Value = std::variant<int32_t, float, std::string>;

// The file is {"format": 1, "values": {"<key>": {"int"|"float"|"string": v}}}.
constexpr int kFormatVersion = 1;

// The fields are read and written with mutex held. An empty path and a set save_blocked both make
// Save refuse, but getters and setters go on working in memory.
struct PrefsState {
  std::mutex mutex;
  bool loaded = false;
  std::string path;  // the file this run reads and writes; empty: memory only
  // Set when the file on disk could not be read or set aside: writing would
  // replace data we could not keep, so Save refuses until the next run.
  std::optional<std::string> save_blocked;
  // The transparent comparator lets find take a string_view without building a std::string for
  // each lookup.
  std::map<std::string, Value, std::less<>> values;
};

// The function-local static is built on first use, so calls made during static initialisation
// elsewhere also find a constructed state.
PrefsState& State() {
  static PrefsState state;
  return state;
}

std::string ErrnoText() { return std::strerror(errno); }

// JSON has no NaN or infinities, so those floats are written as words.
Json FloatToJson(float f) {
  if (std::isnan(f)) return "nan";
  if (std::isinf(f)) return f > 0 ? "inf" : "-inf";
  // The double holding a float converts back to the same float exactly, and the
  // writer prints doubles with enough digits to read them back unchanged.
  return static_cast<double>(f);
}

float FloatFromJson(const Json& j) {
  if (j.is_number()) {
    double d = j.get<double>();
    // Converting a finite double beyond the float range is undefined behaviour, so a value such as
    // 1e39 is refused before the cast.
    if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max()) {
      throw std::runtime_error("float value out of range");
    }
    return static_cast<float>(d);
  }
  if (j.is_string()) {
    const auto& s = j.get_ref<const std::string&>();
    if (s == "nan") return std::numeric_limits<float>::quiet_NaN();
    if (s == "inf") return std::numeric_limits<float>::infinity();
    if (s == "-inf") return -std::numeric_limits<float>::infinity();
  }
  throw std::runtime_error("float value is not a number");
}

Value ValueFromJson(const std::string& key, const Json& j) {
  // Exactly one member is required, because its name states the kind: {"int": 3} is valid, while
  // {} or an entry with both "int" and "float" is not.
  if (!j.is_object() || j.size() != 1) {
    throw std::runtime_error("entry \"" + key + "\" is not a single typed value");
  }
  auto first = j.begin();
  const std::string& kind = first.key();
  const Json& v = first.value();
  if (kind == "int") {
    if (!v.is_number_integer()) throw std::runtime_error("entry \"" + key + "\" is not an integer");
    auto i = v.get<int64_t>();
    // A large unsigned number can wrap in the int64_t conversion: 18446744073709551615 becomes -1,
    // which would pass the signed range test below. Unsigned values are therefore checked in their
    // own type first.
    if (v.is_number_unsigned() && v.get<uint64_t>() > uint64_t(std::numeric_limits<int32_t>::max())) {
      throw std::runtime_error("entry \"" + key + "\" is out of the int range");
    }
    if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max()) {
      throw std::runtime_error("entry \"" + key + "\" is out of the int range");
    }
    return static_cast<int32_t>(i);
  }
  if (kind == "float") return FloatFromJson(v);
  if (kind == "string") {
    if (!v.is_string()) throw std::runtime_error("entry \"" + key + "\" is not a string");
    return v.get<std::string>();
  }
  throw std::runtime_error("entry \"" + key + "\" has unknown kind \"" + kind + "\"");
}

std::map<std::string, Value, std::less<>> Parse(const std::string& text) {
  Json doc = Json::parse(text);  // throws on malformed text
  if (!doc.is_object()) throw std::runtime_error("top level is not an object");
  auto fmt = doc.find("format");
  // A file of another format version is refused rather than read under the wrong layout; the
  // exception makes LoadLocked set it aside.
  if (fmt == doc.end() || !fmt->is_number_integer() || fmt->get<int64_t>() != kFormatVersion) {
    throw std::runtime_error("unknown format version");
  }
  auto vals = doc.find("values");
  if (vals == doc.end() || !vals->is_object()) throw std::runtime_error("no \"values\" object");
  std::map<std::string, Value, std::less<>> out;
  // One bad entry throws and discards the whole result, so a partly read store can't later be
  // saved over the full file.
  for (const auto& [key, v] : vals->items()) out.emplace(key, ValueFromJson(key, v));
  return out;
}

// Each value is wrapped in an object naming its kind, so that an int 3 and a float 3 stay distinct
// when read back. An int 3 under "hp" becomes "hp": {"int": 3}.
std::string Serialize(const std::map<std::string, Value, std::less<>>& values) {
  Json vals = Json::object();
  for (const auto& [key, v] : values) {
    Json entry = Json::object();
    if (auto* i = std::get_if<int32_t>(&v)) entry["int"] = *i;
    else if (auto* f = std::get_if<float>(&v)) entry["float"] = FloatToJson(*f);
    else entry["string"] = std::get<std::string>(v);
    vals[key] = std::move(entry);
  }
  Json doc = {{"format", kFormatVersion}, {"values", std::move(vals)}};
  // Invalid UTF-8 in a string value is written as U+FFFD rather than failing the whole save.
  return doc.dump(1, ' ', false, Json::error_handler_t::replace) + "\n";
}

// Renames a damaged file to "<path>.damaged-<n>" with the first free n.
void SetAside(PrefsState& s, const std::string& why) {
  std::error_code ec;
  for (int n = 1; n < 10000; ++n) {
    std::string aside = s.path + ".damaged-" + std::to_string(n);
    // A name already taken is skipped because a rename would replace the earlier damaged copy.
    // With .damaged-1 present, the next file becomes .damaged-2.
    if (fs::exists(aside, ec)) continue;
    fs::rename(s.path, aside, ec);
    if (!ec) {
      EngineLog::Error("preferences file " + s.path + " is damaged (" + why + "); moved it to " +
                       aside + " and started with empty preferences");
      return;
    }
    break;
  }
  s.save_blocked = "the damaged file " + s.path + " could not be moved aside";
  EngineLog::Error("preferences file " + s.path + " is damaged (" + why +
                   ") and could not be moved aside (" + ec.message() +
                   "); preferences will not be saved this run");
}

// The caller must hold the mutex. The path is fixed here, so a persistent folder changed later has
// no effect on Save until the store is reloaded.
void LoadLocked(PrefsState& s) {
  if (s.loaded) return;
  // Set before any reading, so a failed load is logged once and not retried on every call.
  s.loaded = true;
  s.values.clear();
  s.save_blocked.reset();
  // FilePath is called with the mutex held, so it must not lock it.
  s.path = PreferencesStore::FilePath();
  if (App::PersistentDataPath().empty()) return;

  std::error_code ec;
  auto status = fs::status(s.path, ec);
  if (status.type() == fs::file_type::not_found) return;  // first run
  std::ifstream in(s.path, std::ios::binary);
  // A path that exists but can't be opened, or is not a regular file, blocks saving instead of
  // counting as a first run, since a save could replace data that was never loaded.
  if (!in || status.type() != fs::file_type::regular) {
    s.save_blocked = "the file " + s.path + " could not be read";
    EngineLog::Error("cannot read preferences file " + s.path + " (" + ErrnoText() +
                     "); preferences will not be saved this run");
    return;
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) {
    s.save_blocked = "the file " + s.path + " could not be read";
    EngineLog::Error("cannot read preferences file " + s.path +
                     "; preferences will not be saved this run");
    return;
  }
  in.close();
  try {
    s.values = Parse(text.str());
  } catch (const std::exception& e) {
    s.values.clear();
    SetAside(s, e.what());
  }
}

void SyncFolder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);  // makes the rename itself durable; best effort
  ::close(fd);
}

// The order matters: write the temporary file, flush it, sync it, then rename. Renaming before the
// sync could leave the final name on incomplete data after a power loss. The temporary file sits
// beside the target because rename can't cross file systems.
bool WriteAtomically(const std::string& path, const std::string& text) {
  fs::path target(path);
  std::string folder = target.parent_path().string();
  std::error_code ec;
  if (!folder.empty()) fs::create_directories(folder, ec);
  if (ec) {
    EngineLog::Error("cannot save preferences: folder " + folder + " cannot be made (" +
                     ec.message() + ")");
    return false;
  }
  std::string temp = path + ".tmp";
  FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) {
    EngineLog::Error("cannot save preferences: cannot open " + temp + " (" + ErrnoText() + ")");
    return false;
  }
  bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  // fflush hands the stdio buffer to the kernel; fsync alone would miss bytes still held in the
  // FILE.
  ok = ok && std::fflush(f) == 0;
  ok = ok && ::fsync(::fileno(f)) == 0;
  // The error text is taken before fclose, which may change errno. A close that fails after good
  // writes also counts as a failed save.
  std::string why = ok ? "" : ErrnoText();
  if (std::fclose(f) != 0 && ok) {
    ok = false;
    why = ErrnoText();
  }
  if (ok && std::rename(temp.c_str(), path.c_str()) != 0) {
    ok = false;
    why = ErrnoText();
  }
  if (!ok) {
    std::remove(temp.c_str());
    EngineLog::Error("cannot save preferences to " + path + " (" + why + "); the old file is kept");
    return false;
  }
  SyncFolder(folder.empty() ? "." : folder);
  return true;
}

// Returns a copy, so the result stays valid after the lock is released. The kind must match
// exactly, with no conversion: after SetInt("a", 3), GetFloat("a", 1.5f) returns 1.5.
template <typename T>
std::optional<T> GetAs(std::string_view key) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  LoadLocked(s);
  auto it = s.values.find(key);
  if (it == s.values.end()) return std::nullopt;
  if (auto* v = std::get_if<T>(&it->second)) return *v;
  return std::nullopt;
}

void Put(std::string_view key, Value value) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  // Loading comes before the change; otherwise a later first load would clear the new value.
  LoadLocked(s);
  auto it = s.values.find(key);
  if (it == s.values.end()) s.values.emplace(std::string(key), std::move(value));
  else it->second = std::move(value);
}

// The initialiser runs for its side effect, registering the reset step; the bool just gives it
// something to initialise.
const bool kRegistered = [] {
  AddResetStep([] { PreferencesStore::ResetForTests(); });
  return true;
}();

}  // namespace

void PreferencesStore::SetInt(std::string_view key, int32_t value) { Put(key, value); }
void PreferencesStore::SetFloat(std::string_view key, float value) { Put(key, value); }
// The explicit std::string is needed because a string_view does not convert to one implicitly.
void PreferencesStore::SetString(std::string_view key, std::string_view value) {
  Put(key, std::string(value));
}

int32_t PreferencesStore::GetInt(std::string_view key, int32_t defaultValue) {
  return GetAs<int32_t>(key).value_or(defaultValue);
}

float PreferencesStore::GetFloat(std::string_view key, float defaultValue) {
  return GetAs<float>(key).value_or(defaultValue);
}

std::string PreferencesStore::GetString(std::string_view key, std::string_view defaultValue) {
  auto v = GetAs<std::string>(key);
  return v ? *v : std::string(defaultValue);
}

bool PreferencesStore::HasKey(std::string_view key) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  LoadLocked(s);
  return s.values.find(key) != s.values.end();
}

void PreferencesStore::DeleteKey(std::string_view key) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  LoadLocked(s);
  auto it = s.values.find(key);
  if (it != s.values.end()) s.values.erase(it);
}

void PreferencesStore::DeleteAll() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  // Without this load, clearing an unread store would do nothing lasting: the next call would read
  // the file and bring the old values back.
  LoadLocked(s);
  s.values.clear();
}

// The lock is held through the disk write, so other threads using the store wait until it ends.
bool PreferencesStore::Save() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  LoadLocked(s);
  if (s.path.empty()) {
    EngineLog::Warning("preferences not saved: no persistent folder is set");
    return false;
  }
  if (s.save_blocked) {
    EngineLog::Error("preferences not saved: " + *s.save_blocked);
    return false;
  }
  return WriteAtomically(s.path, Serialize(s.values));
}

std::string PreferencesStore::FilePath() {
  std::string folder = App::PersistentDataPath();
  if (folder.empty()) return "";
  return App::PathCombine(folder, kFileName);
}

// Also lifts a save block, so the next load decides afresh whether the file can be written. The
// path is recomputed then too.
void PreferencesStore::ReloadForTests() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.loaded = false;
  s.values.clear();
  s.save_blocked.reset();
}

void PreferencesStore::ResetForTests() { ReloadForTests(); }

}  // namespace engine
