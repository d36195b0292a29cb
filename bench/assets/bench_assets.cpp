// Package downloads from a loopback content server through the downloader,
// against curl fetching the same files from the same server in the same run;
// and bundle reads through the decryption stream against memcpy.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>

#include "platform/assets/package_manager.h"
#include "platform/engine/engine.h"
#include "platform/net/http_service.h"
#include "tools/content-server/content_server.h"
#include "tools/pack/package_builder.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The same seed gives the same bytes on every run. The generator yields four bytes at a time, and
// the last copy is cut to what is left: for size 10 the steps start at 0, 4 and 8, and the third
// copies 2 bytes.
std::vector<uint8_t> RandomBytes(size_t size, uint32_t seed) {
  std::vector<uint8_t> bytes(size);
  std::mt19937 rng(seed);
  for (size_t i = 0; i < size; i += 4) {
    uint32_t v = rng();
    std::memcpy(bytes.data() + i, &v, std::min<size_t>(4, size - i));
  }
  return bytes;
}

// A package of `count` bundles with one bytes entry of `size` each.
pack::BuiltPackage MakePackage(const std::string& name, int count, size_t size) {
  pack::PackageInput input{name, "1", {}};
  for (int i = 0; i < count; ++i) {
    const std::string id = std::to_string(i);
    // The seed i + 1 gives each bundle different content, and the address is the package name and
    // the index, such as "Read/0".
    input.bundles.push_back({"b" + id + ".bundle", {}, {{"data", assets::AssetType::Bytes, RandomBytes(size, i + 1)}},
                             {name + "/" + id}});
  }
  return pack::BuildPackage(input);
}

// The fixture shared by the benchmarks: two built packages, the server that offers them and the
// folder all files live in. The process id in the folder's name keeps two benches running at once
// apart.
struct World {
  fs::path root = fs::temp_directory_path() / ("tavrin-bench-assets-" + std::to_string(::getpid()));
  std::unique_ptr<content_server::ContentServer> server;
  pack::BuiltPackage small;
  pack::BuiltPackage large;

  World() {
    // Clears what an earlier process with the same id may have left behind.
    fs::remove_all(root);
    fs::create_directories(root / "server");
    // 1000 files of 16 KiB are about 15.6 MiB, where the cost per file weighs most; 4 files of 64
    // MiB are 256 MiB, where the byte rate does.
    small = MakePackage("Small", 1000, 16 * 1024);
    large = MakePackage("Large", 4, 64 * 1024 * 1024);
    pack::WritePackage(small, root / "server");
    pack::WritePackage(large, root / "server");
    server = std::make_unique<content_server::ContentServer>(content_server::ServerOptions{root / "server"});
    server->Start();
    assets::PackageManager::Initialize();
  }
  // The package manager goes first, while the server and the files its packages refer to still
  // exist.
  ~World() {
    assets::PackageManager::Destroy();
    server->Stop();
    fs::remove_all(root);
  }
};

// Built on first use, so the costly set-up is skipped when no benchmark runs, and torn down at
// process exit, also through std::exit.
World& TheWorld() {
  static World world;
  return world;
}

// There is no frame loop in the bench, so the waiting loop has to turn the HTTP service and the
// package manager itself.
void Pump() {
  net::HttpService::Poll();
  assets::PackageManager::Update();
}

// The package is created, initialized and given its manifest on the first call; later calls return
// it as it is. DownloaderSeconds calls this before starting its clock, so that work is never part
// of the measured time.
std::shared_ptr<assets::Package> HostPackage(const std::string& name) {
  World& w = TheWorld();
  if (auto existing = assets::PackageManager::TryGetPackage(name)) return existing;
  auto package = assets::PackageManager::CreatePackage(name);
  assets::HostPlayModeParameters params;
  params.persistentRoot = (w.root / "persistent").string();
  params.streamingRoot = (w.root / "streaming").string();
  params.remoteServices = std::make_shared<assets::BaseUrlRemoteServices>(w.server->BaseUrl(), w.server->BaseUrl());
  package->InitializeAsync(params)->WaitForAsyncComplete();
  package->UpdatePackageManifestAsync("1", true, 30)->WaitForAsyncComplete();
  return package;
}

// Seconds for the downloader to fetch the whole package into an empty cache.
double DownloaderSeconds(const std::string& name, int64_t* bytes) {
  auto package = HostPackage(name);
  const fs::path bundles = TheWorld().root / "persistent" / "brava" / name / "bundles";
  // Every iteration starts with no cached bundles; otherwise the second one would find nothing to
  // download. The clock starts only after the clearing.
  fs::remove_all(bundles);
  fs::create_directories(bundles);
  const auto start = Clock::now();
  // The 10 is the same figure as curl's --parallel-max, which keeps the comparison even.
  auto downloader = package->CreateResourceDownloader(10, 3, 15);
  downloader->BeginDownload();
  while (!downloader->IsDone()) Pump();
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  if (downloader->Status() != assets::EOperationStatus::Succeed) {
    // The run ends here, since a partial download would be reported as a high rate.
    std::fprintf(stderr, "download failed: %s\n", downloader->Error().c_str());
    std::exit(1);
  }
  *bytes = downloader->TotalDownloadBytes();
  return seconds;
}

// Seconds for curl --parallel --parallel-max 10 to fetch the same files.
double CurlSeconds(const pack::BuiltPackage& built) {
  World& w = TheWorld();
  const fs::path out = w.root / "curl-out";
  fs::remove_all(out);
  fs::create_directories(out);
  const fs::path config = w.root / "curl.config";
  {
    // The inner scope closes the file, so its whole text is on disk before curl reads it.
    std::ofstream cfg(config);
    for (const auto& bundle : built.manifest.bundles) {
      cfg << "url = \"" << w.server->BaseUrl() << "/" << bundle.file << "\"\n";
      cfg << "output = \"" << (out / bundle.file).string() << "\"\n";
    }
  }
  // --fail makes an HTTP error status count as a failure instead of saving the error page as a
  // file.
  const std::string command =
      "curl --no-progress-meter --fail --parallel --parallel-max 10 --config '" + config.string() + "'";
  const auto start = Clock::now();
  // The time includes starting the shell and curl, which weighs more on the small package than on
  // the large one.
  const int rc = std::system(command.c_str());
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  if (rc != 0) {
    std::fprintf(stderr, "curl failed (%d)\n", rc);
    std::exit(1);
  }
  return seconds;
}

// Each iteration runs both clients in turn, but only the downloader's seconds become the
// benchmark's time; curl's are summed apart and appear in the counters. A ratio above 1 means the
// downloader was faster: 2 s against curl's 3 s gives 1.5.
void BM_DownloadAgainstCurl(benchmark::State& state, bool large) {
  World& w = TheWorld();
  const pack::BuiltPackage& built = large ? w.large : w.small;
  const std::string name = built.manifest.package;
  double ours = 0, theirs = 0;
  int64_t bytes = 0;
  for (auto _ : state) {
    const double s = DownloaderSeconds(name, &bytes);
    state.SetIterationTime(s);
    ours += s;
    theirs += CurlSeconds(built);
  }
  // bytes holds one iteration's total, so it is multiplied by the number of iterations to match
  // the summed seconds.
  const double mib = static_cast<double>(bytes) / (1024.0 * 1024.0) * static_cast<double>(state.iterations());
  state.SetBytesProcessed(bytes * state.iterations());
  state.counters["downloader_MiBps"] = mib / ours;
  state.counters["curl_MiBps"] = mib / theirs;
  state.counters["ratio_to_curl"] = theirs / ours;
}
// UseManualTime makes the library take the value given to SetIterationTime; without it curl's run
// would be timed too.
BENCHMARK_CAPTURE(BM_DownloadAgainstCurl, files_1000x16KiB, false)->UseManualTime()->Unit(benchmark::kMillisecond);
// Three fixed iterations bound the run, as each one moves 256 MiB twice.
BENCHMARK_CAPTURE(BM_DownloadAgainstCurl, files_4x64MiB, true)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The server's own rate: ten kept-alive connections, each fetching its share
// of the files and dropping the bytes as they come, so the client does as
// little as a client can and the figure is the server's.
double ServerSeconds(const pack::BuiltPackage& built, int64_t* bytes) {
  World& w = TheWorld();
  constexpr int kConnections = 10;
  std::vector<std::string> paths;
  for (const auto& bundle : built.manifest.bundles) paths.push_back("/" + bundle.file);
  std::atomic<int64_t> received{0};
  std::atomic<bool> failed{false};
  const auto start = Clock::now();
  std::vector<std::thread> clients;
  for (int c = 0; c < kConnections; ++c) {
    clients.emplace_back([&, c] {
      httplib::Client client("127.0.0.1", w.server->Port());
      client.set_keep_alive(true);
      client.set_tcp_nodelay(true);
      // Connection c takes files c, c + 10, c + 20 and so on, so no file is fetched twice and no
      // queue is shared. With 1000 files each connection gets 100; with 4 files, connections 4 to
      // 9 get none.
      for (size_t i = static_cast<size_t>(c); i < paths.size(); i += kConnections) {
        int64_t got = 0;
        // The receiver only counts. Returning true keeps the transfer going; false would cancel
        // it.
        auto res = client.Get(paths[i], [&](const char*, size_t n) {
          got += static_cast<int64_t>(n);
          return true;
        });
        // A thread only notes the failure. The exit waits until all threads are joined, since they
        // use this function's locals by reference.
        if (!res || res->status != 200) failed = true;
        received += got;
      }
    });
  }
  for (auto& t : clients) t.join();
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  if (failed) {
    std::fprintf(stderr, "the server did not answer every request\n");
    std::exit(1);
  }
  *bytes = received;
  return seconds;
}

// Gives the ceiling for the download figures above: a client rate close to this one is limited by
// the server.
void BM_ContentServerOwnRate(benchmark::State& state, bool large) {
  World& w = TheWorld();
  const pack::BuiltPackage& built = large ? w.large : w.small;
  double total = 0;
  int64_t bytes = 0;
  for (auto _ : state) {
    const double s = ServerSeconds(built, &bytes);
    state.SetIterationTime(s);
    total += s;
  }
  const double mib = static_cast<double>(bytes) / (1024.0 * 1024.0) * static_cast<double>(state.iterations());
  state.SetBytesProcessed(bytes * state.iterations());
  state.counters["server_MiBps"] = mib / total;
}
BENCHMARK_CAPTURE(BM_ContentServerOwnRate, files_1000x16KiB, false)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ContentServerOwnRate, files_4x64MiB, true)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// One 64 MiB bundle on disk, stored scrambled.
struct BigBundle {
  fs::path path;
  std::vector<uint8_t> stored;
  // The stored bytes are kept in memory as well as on disk, so the memcpy benchmark handles the
  // same data as the stream reads.
  BigBundle() {
    auto built = MakePackage("Read", 1, 64 * 1024 * 1024);
    stored = built.files[0].bytes;
    path = TheWorld().root / "read.bundle";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(stored.data()), stored.size());
  }
};

BigBundle& TheBigBundle() {
  static BigBundle bundle;
  return bundle;
}

// As the package reads a bundle: through the service's stream, in pieces of
// the service's size or 1 MiB, whichever is larger, to the end of the stream.
void BM_ReadThroughDecryption(benchmark::State& state) {
  BigBundle& big = TheBigBundle();
  assets::XorDecryptionServices service;
  // The extra 1 MiB leaves room for the final read, which still asks for a full piece. With 1 MiB
  // pieces it starts at 64 MiB and may reach to 65 MiB, the buffer's end.
  std::vector<uint8_t> buffer(big.stored.size() + 1024 * 1024);
  for (auto _ : state) {
    // A new stream is opened each time so that reading starts at the beginning; the opening is
    // therefore part of the measured time.
    auto opened = service.LoadBundle({big.path.string(), 0, "read.bundle"});
    const int64_t piece = std::max<int64_t>(opened.managedReadBufferSize, 1024 * 1024);
    int64_t filled = 0, n;
    while ((n = opened.stream->Read(buffer.data(), filled, piece)) > 0) filled += n;
    benchmark::DoNotOptimize(buffer.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(big.stored.size()) * state.iterations());
}
BENCHMARK(BM_ReadThroughDecryption)->Unit(benchmark::kMillisecond);

// The yardstick for the decryption read: the same number of bytes moved with no file and no
// unscrambling.
void BM_MemcpySameBytes(benchmark::State& state) {
  BigBundle& big = TheBigBundle();
  std::vector<uint8_t> buffer(big.stored.size());
  for (auto _ : state) {
    std::memcpy(buffer.data(), big.stored.data(), big.stored.size());
    benchmark::DoNotOptimize(buffer.data());
    // Makes the compiler treat the copied bytes as read, so it can't drop the copy as having no
    // effect.
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(big.stored.size()) * state.iterations());
}
BENCHMARK(BM_MemcpySameBytes)->Unit(benchmark::kMillisecond);

// The whole load: read, content CRC, container check and the payload copy.
void BM_LoadRawFileFromBundle(benchmark::State& state) {
  BigBundle& big = TheBigBundle();
  World& w = TheWorld();
  const fs::path builtin = w.root / "streaming" / "brava" / "Read";
  // The library may call this function several times while it settles on an iteration count, so
  // the files are written only once. The fixed seed makes them equal to TheBigBundle's, whose size
  // is used for the rate below.
  if (!fs::exists(builtin)) pack::WritePackage(MakePackage("Read", 1, 64 * 1024 * 1024), builtin);
  // Looked up first for the same reason: a second call finds the package already created and
  // initialized.
  auto package = assets::PackageManager::TryGetPackage("Read");
  if (!package) {
    package = assets::PackageManager::CreatePackage("Read");
    assets::OfflinePlayModeParameters params;
    params.streamingRoot = (w.root / "streaming").string();
    package->InitializeAsync(params)->WaitForAsyncComplete();
  }
  for (auto _ : state) {
    auto raw = package->LoadRawFileSync("Read/0");
    if (raw->Status() != assets::EOperationStatus::Succeed) {
      // SkipWithError does not leave the loop by itself, so the break has to follow.
      state.SkipWithError(raw->Error().c_str());
      break;
    }
    // The handle is released before the unload, so that the file counts as unused and the next
    // iteration loads it again.
    raw->Release();
    package->UnloadUnusedAssets();
  }
  state.SetBytesProcessed(static_cast<int64_t>(big.stored.size()) * state.iterations());
}
BENCHMARK(BM_LoadRawFileFromBundle)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Initialize has removed the flags it knows, so whatever is left is a mistyped or foreign
  // argument and ends the run with status 1.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
