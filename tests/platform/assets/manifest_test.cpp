/*
 * Checks the manifest's JSON form in both directions, along with its lookups. One valid sample is
 * the starting point: it is written and parsed back, queried for assets and dependencies, and
 * damaged one field at a time to see that the parser refuses it with a FormatError naming the
 * place. Further cases feed the parser text that isn't a proper JSON object, and hand the writer a
 * manifest it must refuse.
 */
#include "platform/assets/manifest.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "platform/assets/format_error.h"

namespace assets {
namespace {

using nlohmann::ordered_json;

// A bundle is given as name, file, size, file CRC, content CRC and dependencies. The last bundle
// lists ui.bundle before common.bundle although ui.bundle itself needs common.bundle, so the
// stored order differs from the order in which they must load. The tests below rely on these
// positions and values.
Manifest SampleManifest() {
  Manifest m;
  m.package = "DefaultPackage";
  m.version = "1.0.3";
  m.bundles = {
      {"common.bundle", "common_0000abcd.bundle", 10, 0xabcd, 0x1234, {}},
      {"ui.bundle", "ui_3f2a9c01.bundle", 2048, 0x3f2a9c01, 0xfedcba98, {"common.bundle"}},
      {"scripts.bundle", "scripts_00000001.bundle", 5, 1, 2, {"ui.bundle", "common.bundle"}},
  };
  m.assets = {
      {"main", "scripts.bundle", "main", AssetType::Text},
      {"ui/panel", "ui.bundle", "panel", AssetType::Template},
  };
  return m;
}

TEST(Manifest, WriteThenParseGivesTheSameManifestAndText) {
  Manifest m = SampleManifest();
  std::string text = WriteManifest(m);
  Manifest back = ParseManifest(text);
  EXPECT_EQ(back.package, m.package);
  EXPECT_EQ(back.version, m.version);
  ASSERT_EQ(back.bundles.size(), 3u);
  EXPECT_EQ(back.bundles[1].file, "ui_3f2a9c01.bundle");
  EXPECT_EQ(back.bundles[1].size, 2048u);
  EXPECT_EQ(back.bundles[1].fileCrc, 0x3f2a9c01u);
  EXPECT_EQ(back.bundles[1].contentCrc, 0xfedcba98u);
  // Dependencies come back in the order they were written, not sorted into load order.
  EXPECT_EQ(back.bundles[2].deps, (std::vector<std::string>{"ui.bundle", "common.bundle"}));
  EXPECT_EQ(back.assets[1].type, AssetType::Template);
  // Comparing the text of a second write also covers the fields not checked one by one, and shows
  // that the output is stable for equal manifests.
  EXPECT_EQ(WriteManifest(back), text);
  EXPECT_NE(text.find("\"fileCrc\": \"3f2a9c01\""), std::string::npos);
  EXPECT_NE(text.find("\"type\": \"template\""), std::string::npos);
  EXPECT_EQ(back.BundleNames(), (std::vector<std::string>{"common.bundle", "ui.bundle", "scripts.bundle"}));
}

TEST(Manifest, DependenciesComeFirstAndOnce) {
  Manifest m = SampleManifest();
  // scripts.bundle names ui and then common, but ui needs common, so common moves to the front. It
  // is reached by two routes and listed once, and the bundle asked about isn't in its own list.
  EXPECT_EQ(m.DependenciesOf("scripts.bundle"),
            (std::vector<std::string>{"common.bundle", "ui.bundle"}));
  EXPECT_TRUE(m.DependenciesOf("common.bundle").empty());
  // An unknown bundle gives an empty list, just like a bundle without dependencies, so the result
  // can't be used to test whether a bundle exists.
  EXPECT_TRUE(m.DependenciesOf("nope").empty());
  EXPECT_EQ(m.FindAsset("ui/panel")->bundle, "ui.bundle");
  EXPECT_EQ(m.FindAsset("nope"), nullptr);
}

TEST(Manifest, ParseErrorsNameTheField) {
  // The base is the writer's own output, so each case differs from a valid document only by its
  // damage.
  const ordered_json base = ordered_json::parse(WriteManifest(SampleManifest()));
  struct Case {
    const char* label;
    std::function<void(ordered_json&)> damage;
    const char* message;
  };
  // Some damage breaks several rules, and the message fixes which is reported. Renaming bundle 1
  // to "common.bundle" also makes it depend on itself and leaves scripts.bundle with an unknown
  // dependency, yet the duplicate name must be named. In the cycle case common needs scripts,
  // which needs common again. Sizes and CRCs are strict: no sign or fraction, and exactly eight
  // lower-case digits, so 0xabcd is stored as "0000abcd".
  const Case cases[] = {
      {"format 2", [](auto& j) { j["format"] = 2; }, "manifest.format: unsupported format"},
      {"format as text", [](auto& j) { j["format"] = "1"; }, "manifest.format: expected an integer"},
      {"no package", [](auto& j) { j.erase("package"); }, "missing \"package\""},
      {"unknown key", [](auto& j) { j["extra"] = 1; }, "unknown key \"extra\""},
      {"package with a slash", [](auto& j) { j["package"] = "a/b"; }, "manifest.package: path separator"},
      {"empty version", [](auto& j) { j["version"] = ""; }, "manifest.version: empty string"},
      {"bundles not an array", [](auto& j) { j["bundles"] = ordered_json::object(); }, "manifest.bundles: expected an array"},
      {"file \"../x\"", [](auto& j) { j["bundles"][1]["file"] = "../x"; }, "manifest.bundles[1].file: path separator"},
      {"absolute file", [](auto& j) { j["bundles"][0]["file"] = "/tmp/x"; }, "manifest.bundles[0].file: absolute"},
      {"file \"..\"", [](auto& j) { j["bundles"][0]["file"] = ".."; }, "manifest.bundles[0].file: \"..\""},
      {"file with NUL", [](auto& j) { j["bundles"][0]["file"] = std::string("a\0b", 3); }, "NUL"},
      {"negative size", [](auto& j) { j["bundles"][0]["size"] = -1; }, "bundles[0].size: expected a non-negative integer"},
      {"fractional size", [](auto& j) { j["bundles"][0]["size"] = 1.5; }, "bundles[0].size: expected a non-negative integer"},
      {"upper-case CRC", [](auto& j) { j["bundles"][0]["fileCrc"] = "0000ABCD"; }, "bundles[0].fileCrc: expected 8 lower-case hex"},
      {"short CRC", [](auto& j) { j["bundles"][0]["contentCrc"] = "abcd"; }, "bundles[0].contentCrc: expected 8"},
      {"CRC as number", [](auto& j) { j["bundles"][0]["contentCrc"] = 1234; }, "bundles[0].contentCrc: expected a string"},
      {"no deps", [](auto& j) { j["bundles"][0].erase("deps"); }, "bundles[0]: missing \"deps\""},
      {"unknown dep", [](auto& j) { j["bundles"][0]["deps"] = {"x.bundle"}; }, "bundles[0].deps[0]: unknown bundle"},
      {"self dep", [](auto& j) { j["bundles"][0]["deps"] = {"common.bundle"}; }, "depends on itself"},
      {"dep cycle", [](auto& j) { j["bundles"][0]["deps"] = {"scripts.bundle"}; }, "dependency cycle"},
      {"duplicate bundle", [](auto& j) { j["bundles"][1]["name"] = "common.bundle"; }, "bundles[1].name: duplicate bundle"},
      {"duplicate file", [](auto& j) { j["bundles"][1]["file"] = "common_0000abcd.bundle"; }, "bundles[1].file: duplicate file"},
      {"asset in unknown bundle", [](auto& j) { j["assets"][0]["bundle"] = "x"; }, "assets[0].bundle: unknown bundle"},
      {"unknown asset type", [](auto& j) { j["assets"][0]["type"] = "TextAsset"; }, "assets[0].type: unknown asset type"},
      {"duplicate address", [](auto& j) { j["assets"][1]["address"] = "main"; }, "assets[1].address: duplicate address"},
      {"empty address", [](auto& j) { j["assets"][1]["address"] = ""; }, "assets[1].address: empty string"},
  };
  for (const auto& c : cases) {
    // Each case damages its own copy; otherwise an earlier fault would still be there and could be
    // reported in place of the new one.
    ordered_json doc = base;
    c.damage(doc);
    try {
      ParseManifest(doc.dump());
      // Reached only when the parser didn't throw. An exception of another type isn't caught here
      // and fails the test as well.
      ADD_FAILURE() << c.label << ": accepted";
    } catch (const FormatError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.label << ": " << e.what();
    }
  }
}

TEST(Manifest, RefusesTextThatIsNotOneCleanJsonObject) {
  // A repeated key needs a check of its own, since the JSON library by default accepts it and
  // keeps one value. The byte 0xFF can't occur in UTF-8, so that text is refused as invalid JSON.
  const std::pair<const char*, const char*> cases[] = {
      {"", "not valid JSON"},
      {"{\"format\":1", "not valid JSON"},
      {"[]", "expected an object"},
      {"{\"format\":1,\"format\":1}", "duplicate key \"format\""},
      {"{\"package\":\"\xFF\"}", "not valid JSON"},
  };
  for (const auto& [text, message] : cases) {
    try {
      ParseManifest(text);
      ADD_FAILURE() << text << ": accepted";
    } catch (const FormatError& e) {
      EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
    }
  }
}

TEST(Manifest, WriterRefusesAnInvalidManifest) {
  // The writer applies the file name rule too, so a name that leaves the folder is stopped before
  // a manifest containing it is produced.
  Manifest m = SampleManifest();
  m.bundles[0].file = "../escape";
  EXPECT_THROW(WriteManifest(m), FormatError);
}

}  // namespace
}  // namespace assets
