// Reading "config.versioncfg": trimming and the record mapping.
#include <gtest/gtest.h>

#include "boot/local_asset_config.h"

namespace {

using GameFramework::ConfigReadError;
using GameFramework::ReadLocalAssetConfig;
using GameFramework::TrimConfigText;

// U+FEFF, the byte order mark, in UTF-8. It and the zero-width space below take three bytes each,
// so trimming must remove whole sequences.
const std::string kBom = "\xEF\xBB\xBF";
const std::string kZwsp = "\xE2\x80\x8B";

// The marks come off in mixed order and number: the third row has three in front and two behind.
TEST(LocalAssetConfigTest, TrimRemovesMarksAtBothEndsOnly) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"{}", "{}"},
      {kBom + "{}", "{}"},
      {kZwsp + kBom + kZwsp + "{}" + kBom + kZwsp, "{}"},
      {"{" + kZwsp + "}", "{" + kZwsp + "}"},  // inside: kept
      {kBom + kBom, ""},
      {" " + kBom + "{}", " " + kBom + "{}"},  // only the two marks are trimmed
      {"", ""},
  };
  for (auto& c : cases) EXPECT_EQ(TrimConfigText(c.in), c.out);
}

TEST(LocalAssetConfigTest, MapsMembersByName) {
  auto c = ReadLocalAssetConfig(R"({"Version":"1.0","HostServer":"http://h","Unknown":[1],"DefaultPackageName":"P"})");
  ASSERT_TRUE(c);
  EXPECT_EQ(c->HostServer, "http://h");
  EXPECT_EQ(c->DefaultPackageName, "P");
  EXPECT_EQ(c->Version, "1.0");

  // A null member ends up like an absent one: the record exists, but the member holds no value.
  auto partial = ReadLocalAssetConfig(R"({"Version":3,"HostServer":null})");
  ASSERT_TRUE(partial);
  EXPECT_EQ(partial->Version, "3");  // a number is read as its text
  EXPECT_FALSE(partial->HostServer);
  EXPECT_FALSE(partial->DefaultPackageName);
}

TEST(LocalAssetConfigTest, NoRecordForNullOrEmpty) {
  EXPECT_FALSE(ReadLocalAssetConfig("null"));
  EXPECT_FALSE(ReadLocalAssetConfig(""));
  EXPECT_FALSE(ReadLocalAssetConfig(" \n"));
}

TEST(LocalAssetConfigTest, UnreadableTextsThrow) {
  // Valid JSON is not enough: a top-level array, string or number throws, while a top-level null
  // just gives no record.
  for (const char* text : {"{", "[]", "\"text\"", "42", R"({"Version":{"a":1}})", "{} trailing"})
    EXPECT_THROW(ReadLocalAssetConfig(text), ConfigReadError) << text;
}

}  // namespace
