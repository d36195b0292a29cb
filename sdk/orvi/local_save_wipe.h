#pragma once
// Removes the game's local data: the two save files in the "Save" folder of
// the persistent folder, then every preference. Each step is tried whatever
// the earlier ones did; the result says whether everything is gone.
#include <array>

namespace VQ::SDK {

class LocalSaveWipe {
 public:
  static constexpr const char* kFolder = "Save";
  static constexpr std::array<const char*, 2> kFiles = {"tavrin.sav", "tavrin_bak.sav"};

  // True when no save file remains and the emptied preferences were written.
  static bool Run();
};

}  // namespace VQ::SDK
