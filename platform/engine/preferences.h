#pragma once
// The preferences store: small typed values (32-bit ints, floats, strings)
// under string keys, kept across runs in one file in the persistent folder.
//
// The file is read on first use. Setters and deletes change only memory;
// Save() (and App::Quit) writes the whole store with an atomic replace, so a
// crash mid-write leaves the previous file. A file that cannot be understood
// is logged as an error and renamed aside, never overwritten.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class PreferencesStore {
 public:
  // The file's name inside App::PersistentDataPath().
  static constexpr const char* kFileName = "prefs.json";

  // A key holds one kind of value; setting another kind replaces it. A getter
  // asked for a kind the key does not hold returns its default.
  static void SetInt(std::string_view key, int32_t value);
  static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
  static void SetFloat(std::string_view key, float value);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static void SetString(std::string_view key, std::string_view value);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();

  // Writes the store to its file. Returns false (and logs an error) when the
  // write failed; the file on disk is then the one from before.
  static bool Save();

  // The full path of the store's file for the current persistent folder.
  static std::string FilePath();

  // Forgets what is in memory so the next use reads the file again, as a new
  // run of the application would.
  static void ReloadForTests();
  // Same as ReloadForTests: drops unsaved values, writes nothing.
  static void ResetForTests();
};

}  // namespace engine
