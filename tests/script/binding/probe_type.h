#pragma once
// A host type used only by the toolkit tests: overloads, a throwing member,
// reference arguments, callback fields, lists, enums and engine objects.
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/scene_object.h"
#include "script/binding/convert.h"

namespace bindingtest {

class Probe {
 public:
  enum class Mode : uint8_t { A = 0, B = 1 };

  std::function<void(int)> onEvent;
  binding::ScriptCallback<int(int)> transform;
  int counter = 0;

  void Fire(int value) {
    if (onEvent) onEvent(value);
  }
  int Apply(int value) { return transform ? transform(value) : value; }
  int Increment() { return ++counter; }

  static std::shared_ptr<Probe> Shared() {
    static auto shared = std::make_shared<Probe>();
    return shared;
  }
};

// Declares the "Test.Probe" table (and "Test.Other", a second plain type).
void DeclareProbeTables();

}  // namespace bindingtest
