#pragma once
// The languages the game ships, stored as their integer value (also in the
// "gameLanguageSetup" preference).
#include <cstdint>
#include <string>

enum class LanguageIndex : int32_t {
  None = -1,
  Chinese_Simplified = 0,
  Chinese_Traditional = 1,
  English = 2,
  Thai = 3,
  Korean = 4,
  Indonesia = 5,
  Vietnamese = 6,
  Japanese = 7,
  Spanish = 8,
  Portuguese = 9,
  French = 10,
  German = 11,
  Russian = 12,
  Count = 13,
};

// The member name ("English"); the bare number for a value without one.
std::string LanguageName(LanguageIndex language);

// Text scaling and the no-break space of the game's texts.
struct LanguageDef {
  static constexpr const char* no_breaking_space = "\u00a0";
  static constexpr int32_t ReferenceScreenWith = 720;
  static constexpr int32_t ReferenceScreenHeight = 1440;
};
