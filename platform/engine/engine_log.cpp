/*
 * Passes each log entry to the registered sinks and provides two of them, one printing to stderr
 * and one keeping entries for tests. Write() is the single way in: it drops entries below the
 * minimum level, copies the sink list under a lock and then calls the sinks. The sink list and the
 * minimum level are shared by the whole process.
 */
#include "platform/engine/engine_log.h"

#include <algorithm>
#include <atomic>
#include <cstdio>

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;
  std::vector<std::shared_ptr<LogSink>> sinks;
  std::atomic<int> min_level{0};
};

LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Plain: return "log";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    case LogLevel::Exception: return "exception";
  }
  // Reached only by a value outside the enum.
  return "log";
}

void EngineLog::Write(LogLevel level, std::string_view text) {
  auto& s = State();
  // With the minimum at Error (2), a Warning (1) stops here and an Error goes on.
  if (static_cast<int>(level) < s.min_level.load()) return;
  std::vector<std::shared_ptr<LogSink>> sinks;
  {
    std::lock_guard lock(s.mutex);
    sinks = s.sinks;  // a sink may add or remove sinks while writing
  }
  LogEntry entry{level, std::string(text)};
  // Runs with the mutex free, since it isn't recursive and a sink that calls AddSink() would
  // deadlock. The copied pointers keep a sink alive if it is removed meanwhile; it still gets this
  // entry.
  for (auto& sink : sinks) sink->Write(entry);
}

void EngineLog::Exception(const std::exception& e) { Write(LogLevel::Exception, e.what()); }

void EngineLog::AddSink(std::shared_ptr<LogSink> sink) {
  std::lock_guard lock(State().mutex);
  State().sinks.push_back(std::move(sink));
}

void EngineLog::RemoveSink(const std::shared_ptr<LogSink>& sink) {
  std::lock_guard lock(State().mutex);
  auto& v = State().sinks;
  // Removes every listing of a sink that was added twice, and does nothing for one that isn't
  // listed.
  v.erase(std::remove(v.begin(), v.end(), sink), v.end());
}

void EngineLog::SetMinLevel(LogLevel level) { State().min_level = static_cast<int>(level); }
LogLevel EngineLog::MinLevel() { return static_cast<LogLevel>(State().min_level.load()); }

void StderrSink::Write(const LogEntry& entry) {
  std::fprintf(stderr, "[%s] %s\n", LogLevelName(entry.level), entry.text.c_str());
}

void CaptureSink::Write(const LogEntry& entry) {
  std::lock_guard lock(mutex_);
  entries_.push_back(entry);
}

std::vector<LogEntry> CaptureSink::Entries() const {
  std::lock_guard lock(mutex_);
  return entries_;
}

std::vector<std::string> CaptureSink::Texts(LogLevel level) const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  // Matches this level exactly, not the levels above it.
  for (auto& e : entries_)
    if (e.level == level) out.push_back(e.text);
  return out;
}

// Takes no lock itself, because Count() locks the same mutex.
bool CaptureSink::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

bool CaptureSink::Contains(LogLevel level, std::string_view fragment) const {
  std::lock_guard lock(mutex_);
  return std::any_of(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
    return e.level == level && e.text.find(fragment) != std::string::npos;
  });
}

// Counts entries, not occurrences: "a" in an entry "banana" counts once.
size_t CaptureSink::Count(std::string_view fragment) const {
  std::lock_guard lock(mutex_);
  return std::count_if(entries_.begin(), entries_.end(),
                       [&](const LogEntry& e) { return e.text.find(fragment) != std::string::npos; });
}

size_t CaptureSink::Size() const {
  std::lock_guard lock(mutex_);
  return entries_.size();
}

void CaptureSink::Clear() {
  std::lock_guard lock(mutex_);
  entries_.clear();
}

ScopedCapture::ScopedCapture() : sink_(std::make_shared<CaptureSink>()) { EngineLog::AddSink(sink_); }
// Only the registration ends here; a Write() already under way may still hold the sink.
ScopedCapture::~ScopedCapture() { EngineLog::RemoveSink(sink_); }

}  // namespace engine
