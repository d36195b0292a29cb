// The older updater's settings and documents: URL joining, version order,
// the resource-URL cipher (vectors made with the openssl command), the
// documents' forms and the bundle-name rule.
#include <gtest/gtest.h>

#include "boot/legacy_update/assets_update_config.h"
#include "boot/legacy_update/legacy_documents.h"
#include "boot/legacy_update/res_url_cipher.h"
#include "boot/legacy_update/version_compare.h"
#include "tools/content-server/legacy_documents.h"

namespace {

using legacy_update::IsLeftVersionSmallerThanRight;

// Backslashes become slashes, the run of slashes at the end is cut, and one is added: x\y///
// becomes x/y///, then x/y, then x/y/. An empty URL therefore becomes a lone slash.
TEST(LegacyConfig, CheckUrlEndsInOneSlash) {
  EXPECT_EQ(AssetsUpdateConfig::CheckUrl("x\\y///"), "x/y/");
  EXPECT_EQ(AssetsUpdateConfig::CheckUrl("a\\b//"), "a/b/");
  EXPECT_EQ(AssetsUpdateConfig::CheckUrl("a"), "a/");
  EXPECT_EQ(AssetsUpdateConfig::CheckUrl(""), "/");
  // Only the end is trimmed: a doubled slash inside stays.
  EXPECT_EQ(AssetsUpdateConfig::CheckUrl("base//5.3.4/"), "base//5.3.4/");
}

TEST(LegacyConfig, VersionOrderCountsPartsFirst) {
  struct Row {
    const char* left;
    const char* right;
    bool smaller;
  } rows[] = {
      {"", "1", true},           {"1", "", false},          {"", "", false},
      {"5.3.4", "5.3.5", true},  {"5.3.4", "5.3.4", false}, {"5.3", "5.3.4", true},
      {"5.3.4.1", "5.3.5", false}, {"5.10", "5.3.4", true}, {"5.4", "5.3", false},
      {"6.0", "5.3.4", true},    {"5.3.10", "5.3.9", false}, {"-1.0", "0.0", true},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(IsLeftVersionSmallerThanRight(row.left, row.right), row.smaller) << row.left << " < " << row.right;
  }
}

TEST(LegacyConfig, BadVersionPartsAreFormatErrors) {
  // Each of these splits into three parts, as does 5.3.4, so the counts tie and the values are
  // read. The parts before the bad one are equal, which makes the comparison reach it; the long
  // number is beyond 32 bits.
  for (const char* bad : {"5a.3.4", "5..4", "5.3.", "5.3.99999999999", "5. 3.4", "0x5.3.4"}) {
    EXPECT_THROW(IsLeftVersionSmallerThanRight(bad, "5.3.4"), std::invalid_argument) << bad;
  }
  // The counts decide before a value is read.
  EXPECT_TRUE(IsLeftVersionSmallerThanRight("5a", "5.3.4"));
}

// Key and IV are sixteen characters each, which is the AES block size and its shortest key length.
constexpr const char* kKey = "7be4d05c93a1f826";
constexpr const char* kIv = "e27b0d94c1f6a358";

// A field is Base64 applied twice over the ciphertext. The first two vectors come from outside the
// code, so a mistake shared by both sides would still show; the round trip adds text beyond ASCII.
TEST(LegacyCipher, DeciphersWhatTheServerEnciphers) {
  EXPECT_EQ(legacy_update::DecryptAes("eFNGK0FqM1liV0VTNEk3Y0x5VEtKTXIxUEplTnVpc2poZnVvbFN4emN0OD0=", kKey, kIv),
            "http://127.0.0.1:8080/bundles");
  EXPECT_EQ(legacy_update::DecryptAes("amJ6SlF0cmtFNmNJbVY3TmNrTENsdTg2T3kzamwwbzNtWW5ONU5FT2dtdz0=", kKey, kIv),
            "https://idx.example/i");
  EXPECT_EQ(legacy_update::DecryptAes(content_server::EncipherField("round trip ✓", kKey), kKey, kIv), "round trip ✓");
}

TEST(LegacyCipher, RefusesDamagedFields) {
  const char* damaged[] = {
      "SHpCZ1FCWG1BenV6MWRlT3h5YnpJZz09",              // one block without padding
      "xSF+Aj3YbWES4I7cLyTKJMr1PJeNuisjhfuolSxzct8=",  // Base64 once only
      "eFNGK0FqM1liV0VTNEk3Y0x5VEtKTXIxUEplTnVpc2poZnVvbFN4emN0OD0",  // padding cut
      "",
  };
  for (const char* text : damaged) EXPECT_THROW(legacy_update::DecryptAes(text, kKey, kIv), std::runtime_error) << text;
  // A sound field under the wrong key must end in an exception and not in garbled text. Field, key
  // and IV are fixed, so the outcome is the same on each run.
  EXPECT_THROW(legacy_update::DecryptAes("eFNGK0FqM1liV0VTNEk3Y0x5VEtKTXIxUEplTnVpc2poZnVvbFN4emN0OD0=",
                                         "another key 0123", kIv),
               std::runtime_error);
}

// Parsing leaves the values as they stand: "B" comes back unchanged, and deciphering is a separate
// step. An absent member reads as empty.
TEST(LegacyDocuments, ResUrlDocumentReadsMembersByName) {
  auto doc = legacy_update::ParseResUrlDocument(
      R"({"bundle":"B","appversion":"5.3.4","hotbundles":{"common":["a"],"5.3.4":["b","a"],"9.9.9":["c"]}})");
  EXPECT_EQ(doc.bundle, "B");
  EXPECT_EQ(doc.index, "");
  EXPECT_TRUE(doc.hasAppversion);
  ASSERT_EQ(doc.hotbundles.size(), 3u);
  // Document order is kept. Sorted by key, "9.9.9" would stand at this place and "common" last.
  EXPECT_EQ(doc.hotbundles[1].first, "5.3.4");
  for (const char* bad : {"[]", "not json", R"({"bundle":5})", R"({"hotbundles":[]})"}) {
    EXPECT_THROW(legacy_update::ParseResUrlDocument(bad), std::runtime_error) << bad;
  }
}

TEST(LegacyDocuments, VersionListsAreStrict) {
  auto list = legacy_update::ParseVersionConfig(
      R"({"AppVersion":"5.3.4","SupportAppVersions":["5.3.3"],"AssetBundleMD5Infoes":[{"Name":"js.bundle","MD5Code":"AB","Bytes":"9000000000"}]})");
  EXPECT_EQ(list.AppVersion.value_or("?"), "5.3.4");
  ASSERT_TRUE(list.ContainsFile("js.bundle"));
  // The size is sent as text and 9000000000 is more than 32 bits can hold, so it has to be read as
  // a 64-bit number.
  EXPECT_EQ(list.GetMD5Info("js.bundle")->Size(), 9000000000LL);
  EXPECT_FALSE(list.ContainsFile("JS.bundle"));
  // Broken JSON, a missing Name, a missing MD5Code, a size with a letter after it and a size
  // beyond 64 bits. One bad entry refuses the whole list.
  for (const char* bad : {"", "{", R"({"AssetBundleMD5Infoes":[{"MD5Code":"AB","Bytes":"1"}]})",
                          R"({"AssetBundleMD5Infoes":[{"Name":"a","Bytes":"1"}]})",
                          R"({"AssetBundleMD5Infoes":[{"Name":"a","MD5Code":"AB","Bytes":"5a"}]})",
                          R"({"AssetBundleMD5Infoes":[{"Name":"a","MD5Code":"AB","Bytes":"99999999999999999999"}]})"}) {
    EXPECT_THROW(legacy_update::ParseVersionConfig(bad), std::runtime_error) << bad;
  }
}

TEST(LegacyDocuments, LocalListKeepsOrderAndReadsJunkAsEmpty) {
  auto list = legacy_update::ParseLocalList(R"({"b.bundle":"B","AppVersion":"5.3.4","a.bundle":"A"})");
  // AppVersion stands between the bundles and b comes before a, so a container that sorts its keys
  // would fail this comparison.
  EXPECT_EQ(legacy_update::WriteLocalList(list), R"({"b.bundle":"B","AppVersion":"5.3.4","a.bundle":"A"})");
  // Unlike the remote list, a damaged local one does not throw. One value that is not a string is
  // enough to make the whole list read as empty.
  for (const char* junk : {"", "[1]", "{\"a\":1}", "\xEF\xBB\xBF{"}) {
    EXPECT_TRUE(legacy_update::ParseLocalList(junk).empty()) << junk;
  }
}

TEST(LegacyDocuments, BundleNamesThatLeaveTheFolderAreRefused) {
  EXPECT_TRUE(legacy_update::IsSafeBundleName("js.bundle"));
  EXPECT_TRUE(legacy_update::IsSafeBundleName("ui_main-2.bundle"));
  // Two dots are refused even inside a name, as in "a..b". The last name needs its length of 3,
  // because without it the string would end at the zero byte and test plain "a".
  for (std::string bad : {std::string(""), std::string("/etc/passwd"), std::string("../x"), std::string("a/b"),
                          std::string("a\\b"), std::string("C:x"), std::string("a..b"), std::string("a\0b", 3)}) {
    EXPECT_FALSE(legacy_update::IsSafeBundleName(bad)) << bad;
  }
}

}  // namespace
