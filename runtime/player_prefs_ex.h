#pragma once
// One way into the engine's preferences store for host code and scripts.
// Every member forwards one to one: no key prefix, no value encoding, no
// cache. Only Save writes to storage; setters and deletes change the store in
// memory and leave the writing to a later Save. Main thread only.
#include <cstdint>
#include <string>
#include <string_view>

class PlayerPrefsEx {
 public:
  PlayerPrefsEx() = default;  // the scripts may construct one; it holds nothing

  // Keys the host itself uses; every other key belongs to the scripts.
  // The chosen language index; -1 (the read default) means none chosen yet.
  static constexpr std::string_view kGameLanguageSetupKey = "gameLanguageSetup";
  static constexpr int32_t kNoLanguageChosen = -1;
  // The SDK layer's platform number, written by the scripts; 0 when never written.
  static constexpr std::string_view kGamePlatformKey = "game_platform";

  static void SetInt(std::string_view key, int32_t value);
  static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
  static void SetString(std::string_view key, std::string_view value);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static void SetFloat(std::string_view key, float value);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static void DeleteAll();
  static void DeleteKey(std::string_view key);
  static bool HasKey(std::string_view key);
  static void Save();
};
