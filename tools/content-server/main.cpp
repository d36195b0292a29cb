// tavrin-content-server: serves a folder on a loopback address, with faults.
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "tools/content-server/content_server.h"
#include "tools/content-server/legacy_documents.h"

namespace {

constexpr const char* kUsage =
    "usage: tavrin-content-server --root DIR [--host 127.0.0.1] [--port N] [--port-file FILE]\n"
    "                             [--delay PATH=MS] [--status PATH=CODE] [--cut PATH=NBYTES]\n"
    "                             [--corrupt PATH=OFFSET] [--oversize PATH=NBYTES]\n"
    "                             [--trickle PATH=BYTES_PER_S] [--endless PATH=BYTE] [--quiet]\n"
    "                             [--legacy-bundles DIR [--legacy-app-version V]]\n"
    "  --oversize, --trickle and --endless send the body chunked, without a length:\n"
    "  NBYTES more than the file, the file at a trickle, or the file followed by\n"
    "  the byte BYTE (0-255) without end.\n"
    "  --port 0 (the default) takes a free port; the port is printed and, with\n"
    "  --port-file, written to FILE. Each fault may repeat and may end in @TIMES to\n"
    "  apply to the first TIMES requests of PATH only. SIGINT or SIGTERM stops.\n"
    "  --legacy-bundles publishes DIR's bundles for the older asset-check updater:\n"
    "  resurl.html and legacy/V/abversion.txt are written into the root (V: 5.3.4).\n";

bool ParseArgs(int argc, char** argv, content_server::ServerOptions& options,
               std::string& port_file, bool& quiet, content_server::LegacyDocumentOptions& legacy) {
  using content_server::FaultKind;
  for (int i = 1; i < argc; ++i) {
    std::string_view flag = argv[i];
    if (flag == "--quiet") {
      quiet = true;
      continue;
    }
    if (i + 1 >= argc) return false;
    std::string value = argv[++i];
    if (flag == "--root") {
      options.root = value;
    } else if (flag == "--host") {
      options.host = value;
    } else if (flag == "--port") {
      size_t used = 0;
      options.port = std::stoi(value, &used);
      if (used != value.size() || options.port < 0 || options.port > 65535) return false;
    } else if (flag == "--port-file") {
      port_file = value;
    } else if (flag == "--delay") {
      options.faults.push_back(content_server::ParseFault(FaultKind::Delay, value));
    } else if (flag == "--status") {
      options.faults.push_back(content_server::ParseFault(FaultKind::Status, value));
    } else if (flag == "--cut") {
      options.faults.push_back(content_server::ParseFault(FaultKind::Cut, value));
    } else if (flag == "--legacy-bundles") {
      legacy.bundles = value;
    } else if (flag == "--legacy-app-version") {
      legacy.appVersion = value;
    } else if (flag == "--corrupt") {
      options.faults.push_back(content_server::ParseFault(FaultKind::Corrupt, value));
    } else if (flag == "--oversize") {
      options.faults.push_back(content_server::ParseFault(FaultKind::Oversize, value));
    } else if (flag == "--trickle") {
      options.faults.push_back(content_server::ParseFault(FaultKind::Trickle, value));
    } else if (flag == "--endless") {
      options.faults.push_back(content_server::ParseFault(FaultKind::Endless, value));
    } else {
      return false;
    }
  }
  return !options.root.empty();
}

// Written under a temporary name first, so a script polling for it never reads
// an empty file.
void WritePortFile(const std::string& path, int port) {
  std::string temp = path + ".part";
  {
    std::ofstream out(temp, std::ios::trunc);
    out << port << "\n";
    if (!out.flush()) throw std::runtime_error("cannot write port file " + temp);
  }
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    throw std::runtime_error("cannot write port file " + path);
  }
}

}  // namespace

int main(int argc, char** argv) {
  content_server::ServerOptions options;
  std::string port_file;
  bool quiet = false;
  content_server::LegacyDocumentOptions legacy;
  try {
    if (!ParseArgs(argc, argv, options, port_file, quiet, legacy)) {
      std::fputs(kUsage, stderr);
      return 2;
    }
  } catch (const std::exception& e) {
    std::cerr << "tavrin-content-server: " << e.what() << "\n" << kUsage;
    return 2;
  }
  if (!quiet) options.log = [](const std::string& line) { std::cerr << line + "\n"; };

  // Signals are taken by sigwait below; every thread started later inherits the mask.
  sigset_t stop_signals;
  sigemptyset(&stop_signals);
  sigaddset(&stop_signals, SIGINT);
  sigaddset(&stop_signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);
  std::signal(SIGPIPE, SIG_IGN);

  const std::filesystem::path root = options.root;
  content_server::ContentServer server(std::move(options));
  try {
    server.Start();
    if (!legacy.bundles.empty()) content_server::WriteLegacyDocuments(root, server.BaseUrl(), legacy);
    if (!port_file.empty()) WritePortFile(port_file, server.Port());
  } catch (const std::exception& e) {
    std::cerr << "tavrin-content-server: " << e.what() << "\n";
    return 1;
  }
  std::cout << "listening on " << server.BaseUrl() << std::endl;

  int signal = 0;
  sigwait(&stop_signals, &signal);
  server.Stop();
  if (!quiet) std::cerr << "stopped on signal " << signal << "\n";
  return 0;
}
