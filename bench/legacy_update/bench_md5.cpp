// The asset-check updater's MD5 checker on a 256 MiB file against md5sum of
// the same file, and the longest frame the main thread runs while the checker
// reads on its worker thread. The file is written once and read from the page
// cache by both (each runs repeatedly).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "boot/legacy_update/md5_checker.h"
#include "platform/engine/clock.h"
#include "platform/engine/engine.h"
#include "platform/engine/frame_driver.h"

namespace {

namespace fs = std::filesystem;
constexpr size_t kFileBytes = 256u * 1024 * 1024;

struct BigFile {
  fs::path path;
  std::string md5sum;
  BigFile() {
    path = fs::temp_directory_path() / ("tavrin-bench-md5-" + std::to_string(::getpid()) + ".bin");
    std::vector<char> chunk(1 << 20);
    uint32_t x = 12345;
    std::ofstream out(path, std::ios::binary);
    for (size_t written = 0; written < kFileBytes; written += chunk.size()) {
      for (char& c : chunk) {
        x = x * 1664525u + 1013904223u;
        c = static_cast<char>(x >> 24);
      }
      out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    }
  }
  ~BigFile() {
    std::error_code ec;
    fs::remove(path, ec);
  }
};

BigFile& File() {
  static BigFile file;
  return file;
}

std::string RunMd5sum(const fs::path& path) {
  std::string command = "md5sum '" + path.string() + "'";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return "";
  char buffer[128] = {};
  std::string out = std::fgets(buffer, sizeof buffer, pipe) ? buffer : "";
  ::pclose(pipe);
  std::string digest = out.substr(0, out.find(' '));
  std::transform(digest.begin(), digest.end(), digest.begin(), ::toupper);
  return digest;
}

void BM_Md5sum(benchmark::State& state) {
  BigFile& file = File();
  for (auto _ : state) {
    auto begin = std::chrono::steady_clock::now();
    file.md5sum = RunMd5sum(file.path);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
  }
  if (file.md5sum.size() != 32) state.SkipWithError("md5sum did not answer");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFileBytes));
}

// The check as the updater runs it: started, then polled once per frame
// while frames run on the main thread.
void BM_Md5Checker(benchmark::State& state) {
  BigFile& file = File();
  if (file.md5sum.empty()) file.md5sum = RunMd5sum(file.path);
  engine::ResetForTests();
  engine::FrameDriver::SetClock(std::make_shared<engine::ManualClock>());
  double longestFrameMs = 0;
  std::string digest;
  for (auto _ : state) {
    auto started = std::chrono::steady_clock::now();
    MD5Checker checker;
    checker.AsyncCheck(file.path.string());
    while (checker.CompleteState() == AsyncCheckState::Checking) {
      auto begin = std::chrono::steady_clock::now();
      engine::FrameDriver::Step(1.0 / 60.0);
      std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - begin;
      longestFrameMs = std::max(longestFrameMs, took.count());
    }
    digest = checker.GetMD5();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
  }
  if (digest != file.md5sum) state.SkipWithError("the checker's digest differs from md5sum's");
  state.counters["max_frame_ms"] = longestFrameMs;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFileBytes));
}

// Timed by hand: both are wall-clock work outside this thread (a child
// process, a worker thread).
BENCHMARK(BM_Md5sum)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_Md5Checker)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
