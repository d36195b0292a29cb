/*
 * Exercises PreferencesStore against a real folder on disk: typed values in memory, explicit
 * saves, and what happens when the file is damaged, blocked or absent. The store and App keep
 * process-wide state, so the fixture resets both around each test and points App at a fresh
 * temporary folder. ReloadForTests stands in for a restart: it drops what is in memory, and the
 * next access reads the file again. Tests plant and inspect file content as raw bytes, without
 * going through the store.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "platform/engine/app.h"
#include "platform/engine/engine_log.h"
#include "platform/engine/preferences.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, not a failure, so check that the file exists
// wherever empty text is a possible expected result.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The stream closes on return, so the text is on disk before the store reads it. Parent folders
// are not created and a failed write goes unreported.
void WriteFile(const fs::path& p, const std::string& text) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << text;
}

class PreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the X's in place, so this must be a writable array and not a pointer to a
    // literal.
    char tmpl[] = "/tmp/tavrin-prefs-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    App::ResetForTests();
    PreferencesStore::ResetForTests();
    // Set after App's reset, so the reset cannot undo it, and before the test touches the store.
    App::SetPersistentDataPath(dir_.string());
  }
  void TearDown() override {
    PreferencesStore::ResetForTests();
    App::ResetForTests();
    // With an error code, a failed cleanup does not throw out of TearDown.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  fs::path File() const { return dir_ / PreferencesStore::kFileName; }

  fs::path dir_;
};

TEST_F(PreferencesTest, TypedValuesDefaultsAndDeletes) {
  // The default of -1 tells a missing key apart from a stored 0.
  EXPECT_EQ(PreferencesStore::GetInt("gameLanguageSetup", -1), -1);
  EXPECT_EQ(PreferencesStore::GetString("absent"), "");
  EXPECT_EQ(PreferencesStore::GetFloat("absent"), 0.0f);

  PreferencesStore::SetInt("i", 5);
  PreferencesStore::SetFloat("f", 2.5f);
  PreferencesStore::SetString("s", "text");
  EXPECT_EQ(PreferencesStore::GetInt("i", 0), 5);
  EXPECT_EQ(PreferencesStore::GetFloat("f", 0), 2.5f);
  EXPECT_EQ(PreferencesStore::GetString("s", "d"), "text");

  // A key holds one kind: asking for another gives the default, and setting
  // another kind replaces the value.
  EXPECT_EQ(PreferencesStore::GetFloat("i", 9.0f), 9.0f);
  EXPECT_EQ(PreferencesStore::GetString("i", "d"), "d");
  // Text is not converted to a number: the stored "text" yields the default 3.
  EXPECT_EQ(PreferencesStore::GetInt("s", 3), 3);
  PreferencesStore::SetString("i", "now text");
  // The earlier 5 is gone rather than kept beside the text, so the default 0 comes back.
  EXPECT_EQ(PreferencesStore::GetInt("i", 0), 0);
  EXPECT_EQ(PreferencesStore::GetString("i"), "now text");

  PreferencesStore::DeleteKey("i");
  EXPECT_FALSE(PreferencesStore::HasKey("i"));
  EXPECT_TRUE(PreferencesStore::HasKey("f"));
  PreferencesStore::DeleteAll();
  EXPECT_FALSE(PreferencesStore::HasKey("f"));
  EXPECT_FALSE(PreferencesStore::HasKey("s"));
}

TEST_F(PreferencesTest, ReachesDiskOnlyOnSave) {
  PreferencesStore::SetInt("k", 5);
  EXPECT_EQ(PreferencesStore::GetInt("k", 0), 5);
  EXPECT_FALSE(fs::exists(File()));
  // With no file to read, dropping the memory loses the 5 and the default 0 returns.
  PreferencesStore::ReloadForTests();
  EXPECT_EQ(PreferencesStore::GetInt("k", 0), 0);

  PreferencesStore::SetInt("k", 5);
  EXPECT_TRUE(PreferencesStore::Save());
  PreferencesStore::DeleteAll();  // not saved: the file keeps the value
  PreferencesStore::ReloadForTests();
  EXPECT_EQ(PreferencesStore::GetInt("k", 0), 5);
  // A finished save leaves no temporary file behind.
  EXPECT_FALSE(fs::exists(dir_ / "prefs.json.tmp"));
}

TEST_F(PreferencesTest, ValuesRoundTripExactly) {
  // Values that a careless text format would lose: the sign of zero, the smallest denormal, the
  // extremes, and infinities, for which JSON has no number. 16777217 is 2^24 + 1, which a float
  // cannot hold, so the array already contains 16777216 and that is what must come back.
  const float floats[] = {0.1f,
                          1.0f / 3.0f,
                          -0.0f,
                          std::numeric_limits<float>::denorm_min(),
                          std::numeric_limits<float>::min(),
                          std::numeric_limits<float>::max(),
                          -std::numeric_limits<float>::max(),
                          16777217.0f,
                          std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity()};
  const int32_t ints[] = {0, -1, std::numeric_limits<int32_t>::min(),
                          std::numeric_limits<int32_t>::max()};
  // The explicit length 10 keeps the embedded nul; without it the string would end after "nul".
  const std::string strings[] = {"", "plain", "quote \" backslash \\ newline \n tab \t",
                                 "中文：全角", std::string("nul\0inside", 10)};
  for (size_t i = 0; i < std::size(floats); ++i) PreferencesStore::SetFloat("f" + std::to_string(i), floats[i]);
  for (size_t i = 0; i < std::size(ints); ++i) PreferencesStore::SetInt("i" + std::to_string(i), ints[i]);
  for (size_t i = 0; i < std::size(strings); ++i) PreferencesStore::SetString("s" + std::to_string(i), strings[i]);
  PreferencesStore::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
  ASSERT_TRUE(PreferencesStore::Save());
  PreferencesStore::ReloadForTests();

  for (size_t i = 0; i < std::size(floats); ++i) {
    // 42 is not among the stored values, so a key lost in the file cannot pass as a match.
    float got = PreferencesStore::GetFloat("f" + std::to_string(i), 42.0f);
    // Compared as bits because == treats -0.0f and 0.0f as equal.
    EXPECT_EQ(std::bit_cast<uint32_t>(got), std::bit_cast<uint32_t>(floats[i])) << "float " << i;
  }
  for (size_t i = 0; i < std::size(ints); ++i) {
    EXPECT_EQ(PreferencesStore::GetInt("i" + std::to_string(i), 42), ints[i]) << "int " << i;
  }
  for (size_t i = 0; i < std::size(strings); ++i) {
    EXPECT_EQ(PreferencesStore::GetString("s" + std::to_string(i), "x"), strings[i]) << "string " << i;
  }
  // NaN never equals itself, so it is kept out of the array and only its being NaN is checked.
  EXPECT_TRUE(std::isnan(PreferencesStore::GetFloat("nan", 1.0f)));
}

TEST_F(PreferencesTest, DamagedFileIsSetAsideNotOverwritten) {
  // The texts fail at successive levels: not JSON, wrong outer shape, missing or different format,
  // then bad entries. 2147483648 is one above the int32_t maximum, and 1e300 is far beyond the
  // float maximum of about 3.4e38.
  const char* damaged[] = {
      "",
      "not json at all",
      "{\"format\":1,\"values\":{\"a\":{\"int\":1}}",  // cut short
      "[1, 2, 3]",
      "{\"values\":{}}",
      "{\"format\":2,\"values\":{}}",
      "{\"format\":1,\"values\":[]}",
      "{\"format\":1,\"values\":{\"a\":{\"int\":\"1\"}}}",
      "{\"format\":1,\"values\":{\"a\":{\"int\":2147483648}}}",
      "{\"format\":1,\"values\":{\"a\":{\"int\":1.5}}}",
      "{\"format\":1,\"values\":{\"a\":{\"float\":1e300}}}",
      "{\"format\":1,\"values\":{\"a\":{\"bool\":true}}}",
      "{\"format\":1,\"values\":{\"a\":{\"int\":1,\"string\":\"x\"}}}",
      "{\"format\":1,\"values\":{\"a\":7}}",
  };
  // Set-aside copies pile up in the one folder, so the count doubles as the expected suffix: the
  // third text must land in prefs.json.damaged-3.
  int n = 0;
  for (const char* text : damaged) {
    SCOPED_TRACE(text);
    ++n;
    WriteFile(File(), text);
    PreferencesStore::ReloadForTests();
    // Opened after the reload yet still sees the error, because the file is read at the first
    // access, here GetInt.
    ScopedCapture log;
    // Some texts hold a readable "a" of 1; getting -7 shows that nothing is taken from a damaged
    // file.
    EXPECT_EQ(PreferencesStore::GetInt("a", -7), -7);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "damaged"));
    fs::path aside = dir_ / ("prefs.json.damaged-" + std::to_string(n));
    // Must stop the test here: ReadFile returns "" for a missing file, which would match the first
    // text.
    ASSERT_TRUE(fs::exists(aside));
    EXPECT_EQ(ReadFile(aside), text);
    EXPECT_FALSE(fs::exists(File()));

    // The store works on afterwards and the set-aside copy stays as it was.
    PreferencesStore::SetInt("a", n);
    EXPECT_TRUE(PreferencesStore::Save());
    EXPECT_EQ(ReadFile(aside), text);
  }
  PreferencesStore::ReloadForTests();
  // Each round saved its own number over the last, so the file ends with 14, the number of texts.
  EXPECT_EQ(PreferencesStore::GetInt("a", 0), n);
}

TEST_F(PreferencesTest, FailedWriteKeepsOldFile) {
  PreferencesStore::SetInt("a", 1);
  ASSERT_TRUE(PreferencesStore::Save());
  const std::string before = ReadFile(File());

  // A directory where the temporary file goes makes the write fail.
  fs::create_directory(dir_ / "prefs.json.tmp");
  PreferencesStore::SetInt("a", 2);
  ScopedCapture log;
  EXPECT_FALSE(PreferencesStore::Save());
  EXPECT_TRUE(log->Contains(LogLevel::Error, "cannot save preferences"));
  EXPECT_EQ(ReadFile(File()), before);
  EXPECT_TRUE(fs::is_directory(dir_ / "prefs.json.tmp"));
  EXPECT_EQ(PreferencesStore::GetInt("a", 0), 2);  // memory keeps the new value

  fs::remove(dir_ / "prefs.json.tmp");
  // The value is not set again: the change that failed to save is still pending and the retry
  // writes it.
  EXPECT_TRUE(PreferencesStore::Save());
  PreferencesStore::ReloadForTests();
  EXPECT_EQ(PreferencesStore::GetInt("a", 0), 2);
}

TEST_F(PreferencesTest, UnreadableFileIsNeverReplaced) {
  // Something that is not a plain file sits at the store's path: its content
  // cannot be judged, so the store refuses to save over it.
  fs::create_directory(File());
  // Gives the directory content, so moving or emptying it would show up in the last check.
  WriteFile(File() / "inside", "keep me");
  ScopedCapture log;
  // Even a set reads the file first, so the error is logged here, before any save.
  PreferencesStore::SetInt("a", 1);
  EXPECT_TRUE(log->Contains(LogLevel::Error, "cannot read preferences file"));
  EXPECT_FALSE(PreferencesStore::Save());
  EXPECT_EQ(ReadFile(File() / "inside"), "keep me");
}

TEST_F(PreferencesTest, MissingFolderIsMadeAndNoFolderMeansMemoryOnly) {
  App::SetPersistentDataPath((dir_ / "a" / "b").string());
  // Reloading after a path change makes the store start from the new location instead of keeping
  // old values.
  PreferencesStore::ReloadForTests();
  PreferencesStore::SetString("k", "v");
  EXPECT_TRUE(PreferencesStore::Save());
  EXPECT_TRUE(fs::exists(dir_ / "a" / "b" / "prefs.json"));

  App::SetPersistentDataPath("");
  PreferencesStore::ReloadForTests();
  ScopedCapture log;
  PreferencesStore::SetString("k", "memory");
  EXPECT_FALSE(PreferencesStore::Save());
  EXPECT_TRUE(log->Contains(LogLevel::Warning, "no persistent folder"));
  EXPECT_EQ(PreferencesStore::GetString("k"), "memory");
}

}  // namespace
}  // namespace engine
