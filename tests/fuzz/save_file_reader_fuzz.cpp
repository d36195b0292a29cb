// Feeds arbitrary bytes to the save file's object-stream reader: it must
// either give a dictionary or raise its format error, never anything else.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "runtime/errors.h"
#include "runtime/extensions/object_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    nlohmann::ordered_json out =
        extensions::object_stream::ReadDictionary(std::string_view(reinterpret_cast<const char*>(data), size));
    (void)out.dump();
  } catch (const runtime::FormatError&) {
  }
  return 0;
}
