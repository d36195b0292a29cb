#pragma once
// The pools' log lines, written through the Log facade.
#include <string>
#include <string_view>

namespace Core::Pool {

inline constexpr std::string_view kPushLine = "缓存对象 入栈：";
inline constexpr std::string_view kPopLine = "缓存对象 出栈：";
inline constexpr std::string_view kNotInitLine = "缓存池没有执行 初始化 Init";

// prefix + name as one message. Skips building the text when plain log
// lines are off, since records are pushed and popped on hot paths.
void LogPoolLine(std::string_view prefix, const std::string& name);

}  // namespace Core::Pool
