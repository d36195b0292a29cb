#pragma once
// Process-wide start of the script engine (node and V8). Happens once per
// process; every later call is a no-op. Nothing here is torn down at exit:
// static destructors must never touch the engine.
#include <node.h>

namespace js {

class Platform {
 public:
  // Safe to call any number of times, from the main thread.
  static void Init();
  static bool IsInitialized();
  // The node platform shared by every engine; Init() first.
  static node::MultiIsolatePlatform* Get();
};

}  // namespace js
