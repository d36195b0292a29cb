/*
 * Joins prefix and name in one string, reserved at its final size, and logs it.
 */
#include "runtime/pools/pool_log.h"

#include "runtime/log.h"

namespace Core::Pool {

void LogPoolLine(std::string_view prefix, const std::string& name) {
  if (!Log::IsCanLog) return;
  std::string line;
  line.reserve(prefix.size() + name.size());
  line.append(prefix).append(name);
  Log::log(line);
}

}  // namespace Core::Pool
