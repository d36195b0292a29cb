#pragma once
// The logging facade of the scripts and of the timer and pool services.
// Every message is tag + each non-null argument's text followed by one blank,
// and goes to the engine log. A burst limiter on real time protects the
// engine log from floods: 201 messages pass, then nothing until a message
// arrives more than 1 s after the last accepted one (that one is dropped too
// and restarts the count). Main thread only.
//
// err exists in every build but writes only in builds with the DEBUG switch
// (CMake option TAVRIN_DEBUG_LOG); elsewhere its calls do nothing.
#include <exception>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/math.h"
#include "runtime/log_arg.h"

class Log {
 public:
  Log() = default;  // the scripts may construct one; it holds nothing

  static inline bool IsDebug = false;
  static inline std::string tag = "CSCodeTag:";
  static inline bool IsCanLog = true;
  static inline bool IsCanWarn = true;
  static inline bool IsCanErr = true;

  static constexpr int Level_Log = 1;
  static constexpr int Level_Warning = 2;
  static constexpr int Level_Error = 3;
  static constexpr int noLog = 99;

  template <typename... A>
  using AllArgs = std::enable_if_t<(std::is_constructible_v<LogArg, const A&> && ...), int>;

  static void log(const std::vector<LogArg>& msgs);
  static void warn(const std::vector<LogArg>& msgs);
  static void err(const std::vector<LogArg>& msgs);
  template <typename... A, AllArgs<A...> = 0>
  static void log(const A&... msgs) { log(std::vector<LogArg>{LogArg(msgs)...}); }
  template <typename... A, AllArgs<A...> = 0>
  static void warn(const A&... msgs) { warn(std::vector<LogArg>{LogArg(msgs)...}); }
  template <typename... A, AllArgs<A...> = 0>
  static void err(const A&... msgs) { err(std::vector<LogArg>{LogArg(msgs)...}); }

  // The message text: no gate, no limiter.
  static std::string GetLogStr(const std::vector<LogArg>& msgs);

  // Plain messages on for levels below 4; warnings and errors untouched.
  static void SetLogLevel(int logLevel);

  // Straight to the engine: no prefix, no gate, no limiter.
  static void LogError(const LogArg& message);
  static void LogException(const std::exception& exception);

  static void DrawLine(engine::Vector3 start, engine::Vector3 end);
  static void DrawLine(engine::Vector3 start, engine::Vector3 end, engine::Color color);
  static void DrawLine(engine::Vector3 start, engine::Vector3 end, engine::Color color, float duration);
  static void DrawRay(engine::Vector3 start, engine::Vector3 dir, engine::Color color);
  // Asks the engine to pause play (effective in an editor).
  static void Break();
  // Breaks into an attached native debugger; with none attached it does nothing.
  static void DebugBreak();

  // The real-time clock of the limiter (seconds since start-up, unscaled).
  // Tests inject their own; an empty function restores the engine's.
  static void SetRealTimeSource(std::function<double()> source);
  // Back to the first state: flags, tag, limiter and clock.
  static void ResetForTests();

 private:
  static bool Accept();
};
