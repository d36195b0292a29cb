#pragma once
// The engine log: the one place every layer writes diagnostics to.
// Entries go to every registered sink; the executable adds a stderr sink,
// tests add a capture sink and assert on what was written.
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Plain = 0, Warning = 1, Error = 2, Exception = 3 };

const char* LogLevelName(LogLevel level);

struct LogEntry {
  LogLevel level;
  std::string text;
};

class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void Write(const LogEntry& entry) = 0;
};

class EngineLog {
 public:
  static void Info(std::string_view text) { Write(LogLevel::Plain, text); }
  static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  static void Error(std::string_view text) { Write(LogLevel::Error, text); }
  // The exception entry carries the exception's own message.
  static void Exception(const std::exception& e);
  static void ExceptionText(std::string_view what) { Write(LogLevel::Exception, what); }
  static void Write(LogLevel level, std::string_view text);

  static void AddSink(std::shared_ptr<LogSink> sink);
  static void RemoveSink(const std::shared_ptr<LogSink>& sink);
  // Entries below this level are not written to any sink (the executable's --log-level).
  static void SetMinLevel(LogLevel level);
  static LogLevel MinLevel();
};

// Writes "[level] text" lines to stderr.
class StderrSink : public LogSink {
 public:
  void Write(const LogEntry& entry) override;
};

// Keeps every entry; for tests. Thread-safe, since posts may come from other threads.
class CaptureSink : public LogSink {
 public:
  void Write(const LogEntry& entry) override;
  std::vector<LogEntry> Entries() const;
  std::vector<std::string> Texts(LogLevel level) const;
  bool Contains(std::string_view fragment) const;
  bool Contains(LogLevel level, std::string_view fragment) const;
  size_t Count(std::string_view fragment) const;
  size_t Size() const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<LogEntry> entries_;
};

// Adds a capture sink for the lifetime of the object (test helper).
class ScopedCapture {
 public:
  ScopedCapture();
  ~ScopedCapture();
  ScopedCapture(const ScopedCapture&) = delete;
  ScopedCapture& operator=(const ScopedCapture&) = delete;
  CaptureSink& operator*() { return *sink_; }
  CaptureSink* operator->() { return sink_.get(); }

 private:
  std::shared_ptr<CaptureSink> sink_;
};

}  // namespace engine
