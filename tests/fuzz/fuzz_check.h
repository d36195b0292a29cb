#pragma once
// What a fuzz target uses to report a broken property: libFuzzer keeps the
// input of any abort as a crash.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "platform/engine/engine_log.h"

#define FUZZ_CHECK(cond)                                                        \
  do {                                                                          \
    if (!(cond)) {                                                              \
      std::fprintf(stderr, "%s:%d: property failed: %s\n", __FILE__, __LINE__, #cond); \
      std::abort();                                                             \
    }                                                                           \
  } while (0)

namespace fuzz {

// Counts engine log lines, so a target can check how a failure was reported.
class CountingSink : public engine::LogSink {
 public:
  void Write(const engine::LogEntry&) override { ++lines; }
  size_t lines = 0;
};

inline CountingSink& LogLines() {
  static std::shared_ptr<CountingSink> sink = [] {
    auto s = std::make_shared<CountingSink>();
    engine::EngineLog::AddSink(s);
    return s;
  }();
  return *sink;
}

inline std::string_view AsText(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz
