/*
 * Turns the host's command line into a HostOptions, or into one error text. ParseHostOptions walks
 * the arguments in pairs of option and value, hands numbers and log levels to the small parsers
 * above it, and checks ranges on the spot. What is not given keeps the default from the struct.
 * The usage text is kept separately, for the caller to print.
 */
#include "app/host_options.h"

#include <charconv>
#include <cstdlib>

namespace app {
namespace {

// Inclusive upper bound: 16384 MiB, which is 16 GiB, is still accepted.
constexpr size_t kMaxScriptHeapMb = 16384;

// The match is exact and case-sensitive, so "Error" is refused; on a refusal *level keeps its old
// value.
bool ParseLevel(const std::string& text, engine::LogLevel* level) {
  static constexpr std::pair<const char*, engine::LogLevel> kLevels[] = {
      {"plain", engine::LogLevel::Plain},
      {"warning", engine::LogLevel::Warning},
      {"error", engine::LogLevel::Error},
      {"exception", engine::LogLevel::Exception},
  };
  for (auto& [name, value] : kLevels)
    if (text == name) { *level = value; return true; }
  return false;
}

// Accepts the text only if the number takes up all of it: "12x" reads 12, stops at x and fails. By
// then *out already holds 12, so a caller must not use it after false. Empty text, a leading space
// and a leading plus sign fail too.
template <class T>
bool ParseNumber(const std::string& text, T* out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, *out);
  return ec == std::errc() && ptr == end;
}

}  // namespace

// The defaults quoted here are plain text, so a changed default in HostOptions has to be changed
// here as well.
const char* HostUsage() {
  return "usage: tavrin-host --scene FILE [options]\n"
         "  --scene FILE          the first scene (a scene description file)\n"
         "  --streaming DIR       the streaming-assets folder (default StreamingAssets)\n"
         "  --persistent DIR      the persistent-data folder (default PersistentData)\n"
         "  --builtin DIR         the built-in resources folder (default Builtin)\n"
         "  --sdk-answers FILE    canned answers for the simulated SDK\n"
         "  --input FILE          a timed list of pointer and key events fed to the engine input,\n"
         "                        standing in for the touch screen (see input_timeline.h)\n"
         "  --gallery DIR         the photo gallery folder screenshots are saved in (default\n"
         "                        /sdcard/DCIM/Tavrinhallad/)\n"
         "  --debugger-port N     the script debugger's port on 127.0.0.1 (default 9229, -1 off)\n"
         "  --frames N            quit after N frames\n"
         "  --seconds S           quit after S seconds\n"
         "  --log-level LEVEL     plain, warning, error or exception (default plain)\n"
         "  --module-kind RULE    content (default) or extension: whether .cjs/.mjs names decide a\n"
         "                        bundle module's kind before its text does\n"
         "  --app-version TEXT    the application's version (default 1.0.0)\n"
         "  --script-heap-mb N    the script heap's limit in MiB (default 0: the engine's own); near\n"
         "                        it the script is stopped and the host ends with exit status 3\n";
}

// A repeated option overwrites the earlier one. *error is written only when nullopt is returned.
std::optional<HostOptions> ParseHostOptions(const std::vector<std::string>& args, std::string* error) {
  HostOptions o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "-h" || a == "--help") { o.showHelp = true; continue; }
    // The option is named before its value is looked for, so an unknown
    // option at the end is reported as unknown, not as missing its value.
    const bool hasValue = i + 1 < args.size();
    // The next argument is taken as the value whatever it looks like: "--scene --frames" names a
    // scene file called "--frames".
    const std::string v = hasValue ? args[i + 1] : std::string();
    bool ok = true;
    if (a == "--scene") o.firstScene = v;
    else if (a == "--streaming") o.streamingAssets = v;
    else if (a == "--persistent") o.persistentData = v;
    else if (a == "--builtin") o.builtinResources = v;
    else if (a == "--sdk-answers") o.sdkAnswers = v;
    else if (a == "--input") o.inputFile = v;
    else if (a == "--gallery") { o.galleryFolder = v; ok = !v.empty(); }
    else if (a == "--debugger-port") ok = ParseNumber(v, &o.debuggerPort) && o.debuggerPort >= -1 && o.debuggerPort <= 65535;
    else if (a == "--frames") ok = ParseNumber(v, &o.maxFrames) && o.maxFrames >= 0;
    else if (a == "--seconds") ok = ParseNumber(v, &o.maxSeconds) && o.maxSeconds >= 0;
    else if (a == "--log-level") ok = ParseLevel(v, &o.logLevel);
    else if (a == "--script-heap-mb") ok = ParseNumber(v, &o.scriptHeapMb) && o.scriptHeapMb <= kMaxScriptHeapMb;
    else if (a == "--module-kind") { o.moduleKind = v; ok = v == "content" || v == "extension"; }
    else if (a == "--app-version") { o.appVersion = v; ok = !v.empty(); }
    else { *error = "unknown option " + a; return std::nullopt; }
    if (!hasValue) { *error = "missing value for " + a; return std::nullopt; }
    // Steps over the value: with "--frames 5 --scene a.json", i goes from 0 to 1 here and the loop
    // moves it on to 2, the next option.
    ++i;
    if (!ok) { *error = "bad value for " + a + ": " + v; return std::nullopt; }
  }
  // Asking for help lifts the need for a scene, but a bad option elsewhere on the line still
  // fails.
  if (!o.showHelp && o.firstScene.empty()) { *error = "--scene is required"; return std::nullopt; }
  return o;
}

}  // namespace app
