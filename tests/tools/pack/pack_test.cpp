/*
 * Packs recipes into temporary folders and reads the results back with the asset library's own
 * parsers. The path under test is ParseRecipe, LoadRecipeAssets, BuildPackage and WritePackage:
 * PackFixture runs all four on the fixture recipe, while the refusal tests stop before writing and
 * expect a FormatError that names the reason. The last test drives the packer executable through
 * the shell and judges it by exit code, log text and output files.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>

#include "platform/assets/bundle_container.h"
#include "platform/assets/crc32.h"
#include "platform/assets/format_error.h"
#include "platform/assets/hash_file.h"
#include "platform/assets/manifest.h"
#include "platform/assets/package_layout.h"
#include "platform/assets/version_file.h"
#include "platform/assets/xor_transform.h"
#include "tools/pack/package_builder.h"
#include "tools/pack/recipe.h"
#include "platform/assets/atlas_payload.h"
#include "tests/platform/engine/media_samples.h"

namespace pack {
namespace {

namespace fs = std::filesystem;

// The build supplies this folder; it holds recipe.json and the assets folder that the recipe's
// file names are relative to.
const fs::path kFixture = TAVRIN_PACK_FIXTURE;

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Copies through a string, converting each char to an unsigned byte, so values above 127 come out
// as 128 to 255 rather than negative.
std::vector<uint8_t> ReadBytes(const fs::path& path) {
  std::string text = ReadText(path);
  return {text.begin(), text.end()};
}

// Creates missing parent folders first, since opening a stream does not and the write would then
// fail without an exception.
void WriteText(const fs::path& path, std::string_view text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// Each instance gets its own random folder, so two in one test can hold separate outputs to
// compare; the destructor deletes the contents.
class TempDir {
 public:
  TempDir() {
    std::random_device rd;
    path_ = fs::temp_directory_path() / ("tavrin-pack-test-" + std::to_string(rd()));
    fs::create_directories(path_);
  }
  ~TempDir() { fs::remove_all(path_); }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// An empty version keeps the one in the recipe. The override is applied before building, so the
// file names and the manifest both follow it.
BuiltPackage PackFixture(const fs::path& out, const std::string& version = "") {
  Recipe recipe = ParseRecipe(ReadText(kFixture / "recipe.json"));
  if (!version.empty()) recipe.version = version;
  BuiltPackage built = BuildPackage(LoadRecipeAssets(recipe, kFixture / "assets"));
  WritePackage(built, out);
  return built;
}

// The map is ordered by file name, so two folders compare equal whatever order the directory
// listing gives.
std::map<std::string, std::vector<uint8_t>> FolderContents(const fs::path& dir) {
  std::map<std::string, std::vector<uint8_t>> files;
  for (const auto& entry : fs::directory_iterator(dir)) files[entry.path().filename()] = ReadBytes(entry.path());
  return files;
}

// Checks the output the way a client will: hash, sizes, both CRCs, entries.
TEST(Pack, FixtureRecipeGivesAPackageEveryCheckAccepts) {
  TempDir out;
  PackFixture(out.path());

  EXPECT_EQ(assets::ParseVersionFile(ReadText(out.path() / "DefaultPackage.version")), "1.0.0");
  std::string manifest_text = ReadText(out.path() / "DefaultPackage_1.0.0.manifest.json");
  // The hash is checked against the manifest text exactly as stored, before parsing, so even a
  // change of white space would count.
  EXPECT_TRUE(assets::ManifestMatchesHash(manifest_text, ReadText(out.path() / "DefaultPackage_1.0.0.hash")));
  assets::Manifest m = assets::ParseManifest(manifest_text);
  EXPECT_EQ(m.package, "DefaultPackage");
  EXPECT_EQ(m.BundleNames(), (std::vector<std::string>{"common.bundle", "ui.bundle", "scripts.bundle"}));
  EXPECT_EQ(m.DependenciesOf("scripts.bundle"), (std::vector<std::string>{"common.bundle", "ui.bundle"}));
  // Three bundle files plus the version file, the manifest and its hash make 6.
  EXPECT_EQ(FolderContents(out.path()).size(), m.bundles.size() + 3);  // no temporary files left

  struct Expected {
    const char* address;
    const char* bundle;
    const char* name;
    assets::AssetType type;
    const char* source;
  };
  // An entry name may differ from its address: data/curve is stored as ease, while data/blob keeps
  // its address as its name.
  const Expected expected[] = {
      {"data/curve", "common.bundle", "ease", assets::AssetType::Curve, "data/ease.curve"},
      {"data/blob", "common.bundle", "data/blob", assets::AssetType::Bytes, "data/blob.bin"},
      {"ui/panel", "ui.bundle", "panel", assets::AssetType::Template, "ui/panel.json"},
      {"main", "scripts.bundle", "main", assets::AssetType::Text, "scripts/main.js"},
      {"level1", "scripts.bundle", "level1", assets::AssetType::Scene, "levels/level1.json"},
  };
  // Equal counts, together with finding each expected address below, rule out extra assets in the
  // manifest.
  ASSERT_EQ(m.assets.size(), std::size(expected));
  for (const auto& e : expected) {
    SCOPED_TRACE(e.address);
    const auto* asset = m.FindAsset(e.address);
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset->bundle, e.bundle);
    EXPECT_EQ(asset->name, e.name);
    EXPECT_EQ(asset->type, e.type);

    const auto* bundle = m.FindBundle(asset->bundle);
    // The file name is derived from the bundle name and the CRC of the stored bytes, so changed
    // content leads to a new name.
    EXPECT_EQ(bundle->file, assets::BundleFileName(bundle->name, bundle->fileCrc));
    std::vector<uint8_t> stored = ReadBytes(out.path() / bundle->file);
    EXPECT_EQ(stored.size(), bundle->size);
    // fileCrc covers the bytes as they lie on disk, so it has to be checked before XorBytes
    // changes the buffer in place.
    EXPECT_EQ(assets::Crc32(stored), bundle->fileCrc);
    EXPECT_NE(std::string(stored.begin(), stored.begin() + 4), "SBN1");  // stored scrambled
    assets::XorBytes(stored);
    // contentCrc covers the unscrambled bytes, so the same buffer is measured again after the
    // transform; the bundle can be parsed only in this state.
    EXPECT_EQ(assets::Crc32(stored), bundle->contentCrc);
    auto view = assets::BundleView::Parse(stored);
    const auto* entry = view.Find(asset->name);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->type, e.type);
    auto payload = view.Payload(*entry);
    // For these asset types the payload is the source file byte for byte; packing adds no
    // conversion.
    EXPECT_EQ(std::vector<uint8_t>(payload.begin(), payload.end()), ReadBytes(kFixture / "assets" / e.source));
  }
}

TEST(Pack, OutputIsDeterministicAndVersionsShareAFolder) {
  // Two separate folders show that the output depends neither on its location nor on anything that
  // changes between runs.
  TempDir a, b;
  PackFixture(a.path());
  PackFixture(b.path());
  EXPECT_EQ(FolderContents(a.path()), FolderContents(b.path()));

  // Unchanged bundles keep their file names, so a second version adds only its
  // manifest, hash and the new version file.
  PackFixture(a.path(), "1.0.1");
  auto files = FolderContents(a.path());
  EXPECT_TRUE(files.count("DefaultPackage_1.0.0.manifest.json"));
  EXPECT_TRUE(files.count("DefaultPackage_1.0.1.manifest.json"));
  EXPECT_TRUE(files.count("DefaultPackage_1.0.1.hash"));
  // The version file has no version in its name, so the second pack overwrites it and clients are
  // pointed to 1.0.1.
  EXPECT_EQ(assets::ParseVersionFile(ReadText(a.path() / "DefaultPackage.version")), "1.0.1");
  // The folder grows from 6 files to 8: a new manifest and a new hash, with the bundles reused and
  // the version file replaced.
  EXPECT_EQ(files.size(), FolderContents(b.path()).size() + 2);
}

// Each case is a recipe and asset folder that must be refused with its reason.
TEST(Pack, BadRecipesAndAssetsAreRefused) {
  struct Case {
    const char* label;
    std::string recipe;
    const char* message;
  };
  // Wraps asset entries in a recipe with a single bundle. extra_bundle is pasted in after that
  // bundle, so it must bring its own leading comma.
  auto one = [](const std::string& asset, const std::string& extra_bundle = "") {
    return R"({"package":"P","version":"1","bundles":[{"name":"b.bundle","assets":[)" + asset + "]}" +
           extra_bundle + "]}";
  };
  // Each recipe should have just one thing wrong. In the duplicate address case the second asset
  // is named n so that only the addresses clash; in the duplicate entry name case the addresses
  // differ, and the second asset's name a meets the first one's name, which defaults to its
  // address.
  const Case cases[] = {
      {"not JSON", "{", "recipe: not valid JSON"},
      {"unknown key", R"({"package":"P","version":"1","bundles":[],"x":1})", "unknown key \"x\""},
      {"unknown type", one(R"({"address":"a","file":"a.txt","type":"TextAsset"})"), "unknown asset type"},
      {"file leaving the folder", one(R"({"address":"a","file":"../a.txt","type":"text"})"), "\"..\""},
      {"absolute file", one(R"({"address":"a","file":"/etc/passwd","type":"text"})"), "empty file name"},
      {"missing file", one(R"({"address":"a","file":"nope.txt","type":"text"})"), "cannot read asset file"},
      {"template that is not JSON", one(R"({"address":"a","file":"a.txt","type":"template"})"), "must be a JSON"},
      {"duplicate address", one(R"({"address":"a","file":"a.txt","type":"text"},{"address":"a","file":"t.json","type":"text","name":"n"})"), "duplicate address"},
      {"duplicate entry name", one(R"({"address":"a","file":"a.txt","type":"text"},{"address":"b","file":"t.json","type":"text","name":"a"})"), "duplicate name"},
      {"dep on unknown bundle", R"({"package":"P","version":"1","bundles":[{"name":"b.bundle","deps":["x"],"assets":[]}]})", "unknown bundle \"x\""},
      {"bad package name", R"({"package":"../P","version":"1","bundles":[]})", "package"},
      {"duplicate bundle", one(R"({"address":"a","file":"a.txt","type":"text"})", R"(,{"name":"b.bundle","assets":[]})"), "duplicate bundle"},
  };
  TempDir dir;
  WriteText(dir.path() / "a.txt", "plain text");
  WriteText(dir.path() / "t.json", "{}");
  for (const auto& c : cases) {
    try {
      // The three stages run as one expression because a case may be refused in any of them; the
      // test fixes the reason, not the stage.
      BuildPackage(LoadRecipeAssets(ParseRecipe(c.recipe), dir.path()));
      ADD_FAILURE() << c.label << ": accepted";
    } catch (const assets::FormatError& e) {
      // The message is matched as a part of the text, so the surrounding context may change.
      // Another exception type is not caught here and fails the test.
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.label << ": " << e.what();
    }
  }
}

// Typed kinds are checked as the host decodes them; an atlas is built from
// its description and the page image beside it.
TEST(Pack, TypedPayloadsAreCheckedAndAtlasesBuilt) {
  TempDir dir;
  const std::vector<uint8_t> png = media_samples::Png(8, 4);
  std::ofstream(dir.path() / "page.png", std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  // The 4 x 4 sprite at the origin fits the 8 x 4 page. In outside.json it starts at x = 6 and
  // would end at 10, past the width of 8.
  WriteText(dir.path() / "icons.json", R"({"image":"page.png","sprites":[{"name":"coin","rect":[0,0,4,4]}]})");
  WriteText(dir.path() / "outside.json", R"({"image":"page.png","sprites":[{"name":"coin","rect":[6,0,4,4]}]})");
  WriteText(dir.path() / "noimage.json", R"({"sprites":[]})");
  WriteText(dir.path() / "hero.skel", media_samples::kSkeleton);
  WriteText(dir.path() / "bad.skel", R"({"animations":{"run":{"duration":-1}}})");
  WriteText(dir.path() / "bad.curve", R"({"keys":[{"time":0}]})");
  // The text starts with the first four bytes of a real PNG, so a check of just those would let it
  // through.
  WriteText(dir.path() / "bad.png", "\x89PNG not really");
  WriteText(dir.path() / "bad.ttf", std::string(300, 'x'));
  auto one = [](const std::string& file, const std::string& type) {
    return R"({"package":"P","version":"1","bundles":[{"name":"b.bundle","assets":[{"address":"a","file":")" +
           file + R"(","type":")" + type + R"("}]}]})";
  };
  BuiltPackage built = BuildPackage(LoadRecipeAssets(ParseRecipe(one("icons.json", "atlas")), dir.path()));
  // Works on a copy, since XorBytes changes its buffer in place and the built package should stay
  // as it was.
  auto stored = built.files[0].bytes;
  assets::XorBytes(stored, assets::kBundleXorKey);
  auto view = assets::BundleView::Parse(stored);
  ASSERT_EQ(view.Entries().size(), 1u);
  auto parts = assets::SplitAtlasPayload(view.Payload(view.Entries()[0]));
  // The image key is gone from the table because the page now travels inside the payload, where
  // its bytes must equal the source PNG.
  EXPECT_EQ(parts.table, R"({"sprites":[{"name":"coin","rect":[0,0,4,4]}]})");
  EXPECT_EQ(std::vector<uint8_t>(parts.page.begin(), parts.page.end()), png);
  EXPECT_NO_THROW(LoadRecipeAssets(ParseRecipe(one("hero.skel", "skeleton")), dir.path()));
  EXPECT_NO_THROW(LoadRecipeAssets(ParseRecipe(one("page.png", "texture")), dir.path()));

  const std::pair<std::string, std::string> refused[] = {
      {one("outside.json", "atlas"), "not inside the 8 x 4 page"},
      {one("noimage.json", "atlas"), "names its page"},
      {one("bad.skel", "skeleton"), "not a valid skeleton"},
      {one("bad.curve", "curve"), "not a valid curve"},
      {one("bad.png", "texture"), "not a valid texture"},
      {one("bad.ttf", "font"), "not a valid font"},
  };
  for (const auto& [recipe, message] : refused) {
    try {
      // BuildPackage is left out here, so a bad payload has to be refused while the assets are
      // being loaded.
      LoadRecipeAssets(ParseRecipe(recipe), dir.path());
      ADD_FAILURE() << message << ": accepted";
    } catch (const assets::FormatError& e) {
      EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
    }
  }
}

// std::system returns a wait status, not an exit code. Anything but a normal exit gives -1, which
// cannot be mistaken for a code the tests expect.
int RunCommand(const std::string& command) {
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Pack, CommandLine) {
  TempDir out;
  const std::string exe = TAVRIN_PACK_EXE;
  // Both output streams go to one log that each run overwrites, so a check of the log sees the
  // latest command alone.
  const std::string quiet = " >" + (out.path() / "log").string() + " 2>&1";
  const std::string base = exe + " --recipe " + (kFixture / "recipe.json").string() + " --assets " +
                           (kFixture / "assets").string();
  // The pkg folder does not exist yet, so the tool has to create it; --version replaces the
  // recipe's 1.0.0.
  EXPECT_EQ(RunCommand(base + " --out " + (out.path() / "pkg").string() + " --version 2.0" + quiet), 0);
  EXPECT_TRUE(fs::exists(out.path() / "pkg" / "DefaultPackage_2.0.manifest.json"));
  EXPECT_NE(ReadText(out.path() / "log").find("packed DefaultPackage 2.0: 3 bundles, 5 assets"), std::string::npos);

  // Exit code 2 marks a call without the needed options, while 1 below marks a package that was
  // refused, here for a version containing a path.
  EXPECT_EQ(RunCommand(exe + quiet), 2);
  EXPECT_EQ(RunCommand(base + " --out " + (out.path() / "bad").string() + " --version ../x" + quiet), 1);
  EXPECT_NE(ReadText(out.path() / "log").find("tavrin-pack: error:"), std::string::npos);
  EXPECT_FALSE(fs::exists(out.path() / "x.manifest.json"));
}

}  // namespace
}  // namespace pack
