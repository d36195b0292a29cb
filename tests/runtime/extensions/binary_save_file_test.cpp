// The binary save file: round trips, rewrites, the key, damaged files.
#include <filesystem>
#include <fstream>
#include <random>

#include "platform/engine/testing.h"
#include "runtime/errors.h"
#include "runtime/extensions/object_stream.h"
#include "runtime/extensions/quorv_object_extends_ex.h"

namespace {

namespace fs = std::filesystem;
using Ex = QuorvObjectExtends_Ex;
using Json = nlohmann::ordered_json;

// Gives each test its own directory and save path, plus raw access to the file so that a test can
// inspect or damage the stored bytes without going through the code under test.
class BinarySaveFileTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The process id and the test name keep runs in parallel from sharing a directory; a leftover
    // with the same name is removed before use.
    dir = fs::temp_directory_path() / ("ext-save-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    path = (dir / "tavrin.sav").string();
  }
  void TearDown() override {
    // The file key is static, so a key set by one test would otherwise be used by the next.
    Ex::ResetFileKey();
    fs::remove_all(dir);
    EngineTest::TearDown();
  }
  std::vector<uint8_t> FileBytes() const {
    // Binary mode prevents newline translation, which would change the bytes on some platforms. A
    // file that cannot be opened gives an empty vector.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  void WriteFile(const std::vector<uint8_t>& bytes) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  fs::path dir;
  std::string path;
};

// Covers each JSON kind. The value of "big" is the largest uint64 and does not fit a signed 64-bit
// integer, and the members are not in alphabetical order, so a sorting step would be noticed.
const char* kSave = R"({"name":"Hero","level":12,"gold":-3,"ratio":0.25,"alive":true,"pet":null,
  "big":18446744073709551615,"text":"\u4f60\u597d","bag":{"items":[1,"two",[3.5],{"x":{}}],"empty":[]},"z":{}})";

TEST_F(BinarySaveFileTest, RoundTripKeepsValuesAndMemberOrder) {
  Ex::SaveTextToBinary(path, kSave);
  // Both sides are compared as dumped text, so member order counts as well as the values.
  EXPECT_EQ(Ex::LoadBinaryFromText(path), Json::parse(kSave).dump());
  EXPECT_FALSE(fs::exists(path + ".tmp"));
}

TEST_F(BinarySaveFileTest, ShorterRewriteLeavesTheExactLength) {
  Ex::SaveTextToBinary(path, kSave);
  const char* shorter = R"({"a":1})";
  Ex::SaveTextToBinary(path, shorter);
  Json parsed = Json::parse(shorter);
  // Scrambling keeps the length, so the file must be exactly as long as the serialized bytes, with
  // no tail left from the longer save.
  EXPECT_EQ(FileBytes().size(), Ex::Serialize(&parsed)->size());
  EXPECT_EQ(Ex::LoadBinaryFromText(path), R"({"a":1})");
}

TEST_F(BinarySaveFileTest, MissingOrEmptyFileGivesEmptyText) {
  EXPECT_EQ(Ex::LoadBinaryFromText((dir / "none.sav").string()), "");
  WriteFile({});
  EXPECT_EQ(Ex::LoadBinaryFromText(path), "");
}

TEST_F(BinarySaveFileTest, TheKeyCyclesEvery29Bytes) {
  // XOR with zeros yields the key itself. Thirty bytes are one more than its length, so index 29
  // shows the first key byte again.
  std::vector<uint8_t> zeros(30, 0);
  Ex::EncryptFile(zeros);
  EXPECT_EQ(zeros[0], 'M');
  EXPECT_EQ(zeros[28], 'z');
  EXPECT_EQ(zeros[29], zeros[0]);
  Ex::DeEncrypthFile(zeros);
  EXPECT_EQ(zeros, std::vector<uint8_t>(30, 0));

  Ex::SaveTextToBinary(path, R"({"k":"v"})");
  std::vector<uint8_t> onDisk = FileBytes();
  Json parsed = Json::parse(R"({"k":"v"})");
  // The expected file is rebuilt by hand as serialized bytes XOR key, which fixes the format on
  // disk and not just the round trip.
  std::vector<uint8_t> plain = *Ex::Serialize(&parsed);
  ASSERT_EQ(onDisk.size(), plain.size());
  for (size_t i = 0; i < plain.size(); ++i) {
    ASSERT_EQ(onDisk[i], plain[i] ^ static_cast<uint8_t>(Ex::kDefaultFileKey[i % 29])) << i;
  }
}

TEST_F(BinarySaveFileTest, WrongKeyAndTruncationsGiveCleanErrors) {
  Ex::SaveTextToBinary(path, kSave);
  std::vector<uint8_t> good = FileBytes();

  // The file was written under the default key, so reading it now yields scrambled bytes, which
  // must end in a FormatError.
  Ex::SetFileKey("another key");
  EXPECT_THROW(Ex::LoadBinaryFromText(path), runtime::FormatError);
  // Put back first, so that the failures below come from the cuts and not from the key.
  Ex::ResetFileKey();

  for (size_t n : {size_t{1}, size_t{17}, good.size() - 1}) {  // through the file
    WriteFile(std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(n)));
    EXPECT_THROW(Ex::LoadBinaryFromText(path), runtime::FormatError) << n;
  }
  std::vector<uint8_t> plain = good;
  // Works in place on a copy, giving the plain stream, so each possible cut can be tried without
  // writing a file.
  Ex::DeEncrypthFile(plain);
  for (size_t n = 1; n < plain.size(); ++n) {  // every cut, in memory
    EXPECT_THROW(Ex::Deserialize(std::vector<uint8_t>(plain.begin(), plain.begin() + static_cast<long>(n))),
                 runtime::FormatError)
        << n;
  }
  std::vector<uint8_t> longer = good;
  // Extra data is an error too: the reader must finish exactly at the end of the file.
  longer.push_back(0);
  WriteFile(longer);
  EXPECT_THROW(Ex::LoadBinaryFromText(path), runtime::FormatError);
}

TEST_F(BinarySaveFileTest, DamagedBytesNeverCrash) {
  Json parsed = Json::parse(kSave);
  const std::vector<uint8_t> good = *Ex::Serialize(&parsed);
  // A fixed seed repeats the same damage on every run, so a failing round can be reproduced.
  std::mt19937 random(29);
  for (int round = 0; round < 2000; ++round) {
    std::vector<uint8_t> bytes = good;
    int flips = 1 + static_cast<int>(random() % 4);
    // A position may be drawn twice or receive its old value, so some rounds can leave the data
    // readable; that is why both outcomes are accepted.
    for (int i = 0; i < flips; ++i) bytes[random() % bytes.size()] = static_cast<uint8_t>(random());
    try {
      // Only FormatError is caught, so any other exception fails the test. The dump matters too,
      // since the JSON library throws on invalid UTF-8 and the reader must not let such strings
      // through.
      Json out = Ex::Deserialize(bytes);
      EXPECT_TRUE(out.is_object());
      (void)out.dump();
    } catch (const runtime::FormatError&) {
    }
  }
}

TEST_F(BinarySaveFileTest, FailedWriteKeepsTheOldSave) {
  Ex::SaveTextToBinary(path, R"({"old":1})");
  // Saves are written to this name first, so a directory in its place makes the write fail before
  // the real file is replaced.
  fs::create_directory(path + ".tmp");  // the temporary file cannot be created
  EXPECT_THROW(Ex::SaveTextToBinary(path, R"({"new":2})"), Ex::FileError);
  EXPECT_EQ(Ex::LoadBinaryFromText(path), R"({"old":1})");
}

TEST_F(BinarySaveFileTest, BadSaveTextsFailBeforeTheFileIsTouched) {
  Ex::SaveTextToBinary(path, R"({"old":1})");
  // Each text is refused before writing starts, which the last check confirms by reading the old
  // save. A top-level array is valid JSON but not a valid save, because the root must be an
  // object.
  EXPECT_THROW(Ex::SaveTextToBinary(path, "{not json"), runtime::FormatError);
  EXPECT_THROW(Ex::SaveTextToBinary(path, "[1,2]"), runtime::FormatError);
  EXPECT_THROW(Ex::SaveTextToBinary(path, "null"), runtime::NullReferenceError);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "[Serializable]"));
  EXPECT_EQ(Ex::LoadBinaryFromText(path), R"({"old":1})");
}

TEST_F(BinarySaveFileTest, SerializeTakesEveryValueOfTheSubsetButNull) {
  const char* values[] = {R"({"a":1,"b":[true,"x",null,{"c":2.5}]})", "[1,\"two\",[3],{}]", "[]", "\"text\"",
                          "\"\"", "true", "false", "5", "-7", "18446744073709551615", "0.25", "{}"};
  for (const char* text : values) {
    SCOPED_TRACE(text);
    Json value = Json::parse(text);
    std::optional<std::vector<uint8_t>> bytes = Ex::Serialize(&value);
    ASSERT_TRUE(bytes.has_value());
    const std::string_view stream(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    EXPECT_EQ(extensions::object_stream::ReadValue(stream).dump(), value.dump());
    // ReadValue accepts each of these roots, but ReadDictionary takes objects only.
    if (!value.is_object()) { EXPECT_THROW(extensions::object_stream::ReadDictionary(stream), runtime::FormatError); }
  }
  EXPECT_TRUE(log().Texts(engine::LogLevel::Error).empty());
}

TEST_F(BinarySaveFileTest, SerializeRefusesNull) {
  EXPECT_FALSE(Ex::Serialize(nullptr).has_value());
  // A default-constructed Json holds null. A null pointer and a null value are refused alike, each
  // with one error line, hence the count of 2.
  Json null;
  EXPECT_FALSE(Ex::Serialize(&null).has_value());
  EXPECT_EQ(log().Texts(engine::LogLevel::Error).size(), 2u);
  EXPECT_TRUE(log().Contains("[Serializable]"));
  EXPECT_FALSE(log().Contains(Ex::kDefaultFileKey)) << "the key is never logged";
}

TEST_F(BinarySaveFileTest, NestingLimits) {
  auto nested = [](int levels) {
    Json root = Json::object();
    Json* at = &root;
    // Each step moves into the object just inserted. The parent gets no further members, so its
    // storage does not move and the pointer stays valid.
    for (int i = 0; i < levels; ++i) at = &((*at)["n"] = Json::object());
    return root;
  };
  Json ok = nested(60);
  EXPECT_EQ(Ex::Deserialize(*Ex::Serialize(&ok)), ok);
  // The limit lies between 60 and 100 levels and applies while writing, so a save too deep to
  // write never reaches the file.
  Json deep = nested(100);
  EXPECT_THROW(Ex::Serialize(&deep), runtime::FormatError);
}

TEST(ObjectStream, ReaderRejectsCyclesAndForeignRecords) {
  using namespace extensions::object_stream;
  Json dict = Json::parse(R"({"a":[1]})");
  std::vector<uint8_t> bytes = WriteDictionary(dict);
  std::string s(bytes.begin(), bytes.end());
  // Ids: root 1, comparer 2, pair array 3, pair 4, key 5, the value array 6.
  // Pointing the value's reference back at the root makes a cycle.
  const std::string toArray("\x09\x06\x00\x00\x00", 5);
  // The searched bytes are a reference record, 9, followed by the id 6 as a little-endian 32-bit
  // number. Position ref + 1 is the low byte of that id, so changing it redirects the reference.
  size_t ref = s.find(toArray);
  ASSERT_NE(ref, std::string::npos);
  std::string cyclic = s;
  cyclic[ref + 1] = 1;
  EXPECT_THROW(ReadDictionary(cyclic), runtime::FormatError);
  std::string dangling = s;
  // No record in this small stream has id 99, so the reference leads nowhere.
  dangling[ref + 1] = 99;
  EXPECT_THROW(ReadDictionary(dangling), runtime::FormatError);
  // A date-time value is outside the subset.
  std::string foreign = s;
  // Finds the record of the number 1, a record byte of 8 and a type byte of 9. Only the type byte
  // is changed, so the refusal comes from the type and not from a broken layout.
  size_t prim = foreign.find(std::string("\x08\x09", 2));
  ASSERT_NE(prim, std::string::npos);
  foreign[prim + 1] = 13;
  EXPECT_THROW(ReadDictionary(foreign), runtime::FormatError);
  EXPECT_THROW(ReadDictionary(""), runtime::FormatError);
}

TEST(QuorvObjectExtendsExMembers, CountWithTheConstructor) { EXPECT_EQ(QuorvObjectExtends_Ex::kBindingEntries, 12); }

}  // namespace
