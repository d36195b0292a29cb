#pragma once
// Small components for the extension library tests.
#include "platform/engine/component.h"

namespace extensions_test {

struct Probe : engine::Component {
  static constexpr std::string_view TypeFullName() { return "Tests.Probe"; }
};
struct OtherProbe : engine::Component {};

}  // namespace extensions_test
