#pragma once
// Renderer sorting layers by name: "Default" is layer 0 and always present;
// the application adds the others, drawn in the order added.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SortingLayers {
 public:
  // The layer's place (its id); an existing name keeps its place.
  static int Add(std::string name);
  static int IndexOf(std::string_view name);  // -1 when unknown
  static const std::string& Name(int index);  // "" when out of range
  static std::vector<std::string> Names();
};

}  // namespace engine
