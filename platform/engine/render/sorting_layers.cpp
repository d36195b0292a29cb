/*
 * Keeps an ordered table of layer names in which a layer's id is its index. Entries are only
 * appended until a reset cuts the table back to "Default", so ids hold between resets.
 */
#include "platform/engine/render/sorting_layers.h"

#include "platform/engine/engine.h"

namespace engine {
namespace {

std::vector<std::string>& Table() {
  static auto* table = new std::vector<std::string>{"Default"};
  return *table;
}

const bool kResetRegistered = [] {
  AddResetStep([] { Table() = {"Default"}; });
  return true;
}();

}  // namespace

int SortingLayers::Add(std::string name) {
  // Adding "Default" returns 0; the first new name after a reset gets 1.
  if (int i = IndexOf(name); i >= 0) return i;
  Table().push_back(std::move(name));
  return static_cast<int>(Table().size()) - 1;
}

int SortingLayers::IndexOf(std::string_view name) {
  for (size_t i = 0; i < Table().size(); ++i) {
    if (Table()[i] == name) return static_cast<int>(i);
  }
  return -1;
}

const std::string& SortingLayers::Name(int index) {
  static const std::string empty;
  return index >= 0 && index < static_cast<int>(Table().size()) ? Table()[index] : empty;
}

std::vector<std::string> SortingLayers::Names() { return Table(); }

}  // namespace engine
