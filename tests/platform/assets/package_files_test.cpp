/*
 * Checks the small files around a manifest and the names and paths they are stored under. The hash
 * file ties a manifest to its SHA-256, the version file carries a single version, and the layout
 * functions build names from package, version and CRC. Each refuses malformed input with
 * FormatError, so a bad name can't become a path.
 */
#include <gtest/gtest.h>

#include "platform/assets/file_name.h"
#include "platform/assets/format_error.h"
#include "platform/assets/hash_file.h"
#include "platform/assets/package_layout.h"
#include "platform/assets/version_file.h"

namespace assets {
namespace {

// The published SHA-256 test value for the three bytes "abc", as 64 lower-case hex digits.
constexpr const char* kAbcSha256 = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";

TEST(HashFile, DigestAndCheck) {
  EXPECT_EQ(Sha256Hex(std::string_view("abc")), kAbcSha256);
  EXPECT_EQ(WriteHashFile("abc"), kAbcSha256);
  EXPECT_TRUE(ManifestMatchesHash("abc", std::string(kAbcSha256) + "\n"));
  EXPECT_FALSE(ManifestMatchesHash("abd", kAbcSha256));
  // In order: empty, 63 digits, 65 digits, upper case, and 64 characters with one that isn't hex.
  // Parsing throws for each, while ManifestMatchesHash reports a mismatch instead of letting the
  // exception out.
  const std::string bad[] = {
      "",
      std::string(kAbcSha256).substr(1),
      std::string(kAbcSha256) + "0",
      "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD",
      std::string(63, '0') + "g",
  };
  for (const auto& text : bad) {
    EXPECT_THROW(ParseHashFile(text), FormatError) << text;
    EXPECT_FALSE(ManifestMatchesHash("abc", text)) << text;
  }
}

TEST(VersionFile, OneTrimmedLine) {
  // A leading byte order mark is dropped too. Its literal is kept apart from the date because a
  // hex escape takes in all hex digits that follow, so "\xBF2024" would be read as one escape.
  const std::pair<std::string, std::string> good[] = {
      {"1.0.3", "1.0.3"}, {"  1.0.3\r\n", "1.0.3"}, {"\xEF\xBB\xBF" "2024-05-01\n", "2024-05-01"}};
  for (const auto& [text, version] : good) EXPECT_EQ(ParseVersionFile(text), version);
  const std::string bad[] = {"", " \n", "1.0\n2.0", "../1", "1 0", "v/1"};
  for (const auto& text : bad) EXPECT_THROW(ParseVersionFile(text), FormatError) << text;
  EXPECT_EQ(WriteVersionFile("1.0.3"), "1.0.3\n");
  EXPECT_THROW(WriteVersionFile("a/b"), FormatError);
  // A long run of digits is no version, and the error quotes only its start.
  EXPECT_EQ(ParseVersionFile(std::string(assets::kMaxVersionBytes, '7')).size(), assets::kMaxVersionBytes);
  try {
    ParseVersionFile(std::string(100000, '7'));
    ADD_FAILURE() << "a version of 100000 digits was taken";
  } catch (const FormatError& e) {
    EXPECT_LT(std::string_view(e.what()).size(), 200u) << e.what();
  }
  // Three characters plus 250 digits make the 253 bytes in the message. The name is shortened
  // there, but its full length is still given.
  const std::string path = "../" + std::string(250, '7');
  auto problem = assets::FileNameProblem(path);
  ASSERT_TRUE(problem);
  EXPECT_LT(problem->size(), 300u);
  EXPECT_NE(problem->find("... (253 bytes)"), std::string::npos) << *problem;
}

TEST(PackageLayout, NamesAndDevicePaths) {
  EXPECT_EQ(VersionFileName("DefaultPackage"), "DefaultPackage.version");
  EXPECT_EQ(ManifestFileName("P", "1.0"), "P_1.0.manifest.json");
  EXPECT_EQ(HashFileName("P", "1.0"), "P_1.0.hash");
  // The CRC is padded to eight hex digits and goes before the last extension, so "a.b.c" becomes
  // "a.b_00000001.c". A name without a dot gets it at the end.
  EXPECT_EQ(BundleFileName("ui.bundle", 0x3f2a9c01), "ui_3f2a9c01.bundle");
  EXPECT_EQ(BundleFileName("raw", 0xff), "raw_000000ff");
  EXPECT_EQ(BundleFileName("a.b.c", 1), "a.b_00000001.c");
  EXPECT_THROW(ManifestFileName("P", "../1"), FormatError);
  EXPECT_THROW(VersionFileName(""), FormatError);

  auto layout = DeviceLayout::ForPackage("/data", "P");
  EXPECT_EQ(layout.root, std::filesystem::path("/data/brava/P"));
  EXPECT_EQ(layout.VersionPath(), std::filesystem::path("/data/brava/P/version"));
  EXPECT_EQ(layout.ManifestPath("P", "2"), std::filesystem::path("/data/brava/P/manifests/P_2.manifest.json"));
  EXPECT_EQ(layout.HashPath("P", "2"), std::filesystem::path("/data/brava/P/manifests/P_2.hash"));
  EXPECT_EQ(layout.BundlePath("ui_1.bundle"), std::filesystem::path("/data/brava/P/bundles/ui_1.bundle"));
  EXPECT_EQ(PartialPath(layout.BundlePath("ui_1.bundle")),
            std::filesystem::path("/data/brava/P/bundles/ui_1.bundle.part"));
  // Joined unchecked, this would lead out of the bundles folder to the package's version file.
  EXPECT_THROW(layout.BundlePath("../version"), FormatError);
  EXPECT_EQ(BuiltinRoot("/apk/assets", "P"), std::filesystem::path("/apk/assets/brava/P"));
  EXPECT_THROW(DeviceLayout::ForPackage("/data", ".."), FormatError);
}

}  // namespace
}  // namespace assets
