// The save-text codecs: the gzip text codec against libdeflate's own gzip
// calls on the same text at the same level (the codec adds UTF-8 checks, a
// key layer and two Base64 layers around the same gzip stream) and against
// zlib's deflate and inflate (the form the codec had before); and LZW over
// growing texts.
#include <benchmark/benchmark.h>
#include <libdeflate.h>
#include <zlib.h>

#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "runtime/codecs/gzip_compression.h"
#include "runtime/codecs/gzip_stream.h"
#include "runtime/codecs/lzw_compression.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr size_t kMiB = size_t{1} << 20;

// Save-like text: JSON records of words and numbers from a fixed generator.
// withNonLatin adds CJK words, as the players' names and chat lines have.
std::string SaveText(size_t bytes, bool withNonLatin) {
  static constexpr std::string_view kWords[] = {"sword", "shield", "potion", "gold", "quest", "dragon",
                                                "forest", "castle", "level", "arrow", "scroll", "rune"};
  static constexpr std::string_view kCjk[] = {"勇者", "森林", "城堡", "金币"};
  std::string out;
  out.reserve(bytes + 128);
  uint32_t state = 12345;
  auto next = [&state] { return state = state * 1664525u + 1013904223u; };
  while (out.size() < bytes) {
    out += "{\"id\":";
    out += std::to_string(next() % 100000);
    out += ",\"item\":\"";
    out += kWords[next() % std::size(kWords)];
    out += "\",\"count\":";
    out += std::to_string(next() % 1000);
    if (withNonLatin && next() % 4 == 0) {
      out += ",\"owner\":\"";
      out += kCjk[next() % std::size(kCjk)];
      out += "\"";
    }
    out += "},";
  }
  out.resize(bytes);
  if (withNonLatin) {
    // Never end inside a multi-byte character.
    while (!out.empty() && (static_cast<unsigned char>(out.back()) & 0x80)) out.pop_back();
  }
  return out;
}

const std::string& GzipText() {
  static const std::string text = SaveText(kMiB, true);
  return text;
}

// zlib's one-shot gzip stream at the level the codec uses.
std::string ZlibGzip(std::string_view in) {
  z_stream zs{};
  if (deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    throw std::runtime_error("deflateInit2");
  std::string out(deflateBound(&zs, in.size()), '\0');
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
  zs.avail_in = static_cast<uInt>(in.size());
  zs.next_out = reinterpret_cast<Bytef*>(out.data());
  zs.avail_out = static_cast<uInt>(out.size());
  int rc = deflate(&zs, Z_FINISH);
  out.resize(zs.total_out);
  deflateEnd(&zs);
  if (rc != Z_STREAM_END) throw std::runtime_error("deflate");
  return out;
}

std::string ZlibGunzip(std::string_view in, size_t size) {
  z_stream zs{};
  if (inflateInit2(&zs, 15 + 16) != Z_OK) throw std::runtime_error("inflateInit2");
  std::string out(size, '\0');
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
  zs.avail_in = static_cast<uInt>(in.size());
  zs.next_out = reinterpret_cast<Bytef*>(out.data());
  zs.avail_out = static_cast<uInt>(out.size());
  int rc = inflate(&zs, Z_FINISH);
  out.resize(zs.total_out);
  inflateEnd(&zs);
  if (rc != Z_STREAM_END) throw std::runtime_error("inflate");
  return out;
}

// libdeflate's one-shot gzip calls at level 6, compressor and decompressor
// made once, as the codec keeps one of each per thread.
std::string LibdeflateGzip(std::string_view in) {
  static libdeflate_compressor* c = libdeflate_alloc_compressor(6);
  std::string out(libdeflate_gzip_compress_bound(c, in.size()), '\0');
  out.resize(libdeflate_gzip_compress(c, in.data(), in.size(), out.data(), out.size()));
  if (out.empty()) throw std::runtime_error("libdeflate_gzip_compress");
  return out;
}

std::string LibdeflateGunzip(std::string_view in, size_t size) {
  static libdeflate_decompressor* d = libdeflate_alloc_decompressor();
  std::string out(size, '\0');
  size_t n = 0;
  if (libdeflate_gzip_decompress(d, in.data(), in.size(), out.data(), out.size(), &n) != LIBDEFLATE_SUCCESS)
    throw std::runtime_error("libdeflate_gzip_decompress");
  out.resize(n);
  return out;
}

// Nanoseconds per run of the zlib baselines, measured by the benchmarks that
// run first; the codec benchmarks report their throughput as a share of it.
double g_deflateNs = 0;
double g_inflateNs = 0;

template <class F>
double TimeRuns(benchmark::State& state, F&& run) {
  double ns = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    benchmark::DoNotOptimize(run());
    ns += std::chrono::duration<double, std::nano>(Clock::now() - start).count();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * GzipText().size()));
  return ns / static_cast<double>(state.iterations());
}

void BM_ZlibDeflate(benchmark::State& state) {
  g_deflateNs = TimeRuns(state, [] { return ZlibGzip(GzipText()); });
}
BENCHMARK(BM_ZlibDeflate)->Unit(benchmark::kMillisecond);

void BM_LibdeflateGzip(benchmark::State& state) {
  TimeRuns(state, [] { return LibdeflateGzip(GzipText()); });
}
BENCHMARK(BM_LibdeflateGzip)->Unit(benchmark::kMillisecond);

void BM_LibdeflateGunzip(benchmark::State& state) {
  const std::string stream = LibdeflateGzip(GzipText());
  TimeRuns(state, [&] { return LibdeflateGunzip(stream, GzipText().size()); });
}
BENCHMARK(BM_LibdeflateGunzip)->Unit(benchmark::kMillisecond);

// The codec's own gzip layer alone (the stream without the text layers).
void BM_GunzipLayer(benchmark::State& state) {
  const std::string stream = codecs::GzipBytes(GzipText());
  TimeRuns(state, [&] { return codecs::GunzipBytes(stream, GzipCompression::MaxDecompressedBytes()); });
}
BENCHMARK(BM_GunzipLayer)->Unit(benchmark::kMillisecond);

void BM_GzipCompress(benchmark::State& state) {
  double ns = TimeRuns(state, [] { return GzipCompression::Compress(GzipText()); });
  if (g_deflateNs > 0) state.counters["throughput_vs_zlib"] = g_deflateNs / ns;
}
BENCHMARK(BM_GzipCompress)->Unit(benchmark::kMillisecond);

void BM_ZlibInflate(benchmark::State& state) {
  const std::string stream = ZlibGzip(GzipText());
  g_inflateNs = TimeRuns(state, [&] { return ZlibGunzip(stream, GzipText().size()); });
}
BENCHMARK(BM_ZlibInflate)->Unit(benchmark::kMillisecond);

void BM_GzipDecompress(benchmark::State& state) {
  const std::string stored = GzipCompression::Compress(GzipText());
  if (GzipCompression::Decompress(stored) != GzipText()) {
    state.SkipWithError("the codec does not give the text back");
    return;
  }
  double ns = TimeRuns(state, [&] { return GzipCompression::Decompress(stored); });
  if (g_inflateNs > 0) state.counters["throughput_vs_zlib"] = g_inflateNs / ns;
}
BENCHMARK(BM_GzipDecompress)->Unit(benchmark::kMillisecond);

// LZW over 256 KiB, 1 MiB and 4 MiB: the time per byte stays flat.
void BM_LzwCompress(benchmark::State& state) {
  const std::string text = SaveText(static_cast<size_t>(state.range(0)), false);
  for (auto _ : state) benchmark::DoNotOptimize(LZWCompression::Compress(text));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LzwCompress)
    ->RangeMultiplier(4)
    ->Range(256 << 10, 4 << 20)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_LzwDecompress(benchmark::State& state) {
  const std::string text = SaveText(static_cast<size_t>(state.range(0)), false);
  const std::vector<int32_t> codes = LZWCompression::Compress(text);
  for (auto _ : state) benchmark::DoNotOptimize(LZWCompression::Decompress(codes));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LzwDecompress)
    ->RangeMultiplier(4)
    ->Range(256 << 10, 4 << 20)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// The code text form the scripts store, at 1 MiB.
void BM_LzwStringRoundTrip1MiB(benchmark::State& state) {
  const std::string text = SaveText(kMiB, false);
  for (auto _ : state) benchmark::DoNotOptimize(LZWCompression::DecompressByString(LZWCompression::CompressToString(text)));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_LzwStringRoundTrip1MiB)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
