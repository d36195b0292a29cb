// Typed assets through a real package: each kind loads as its own class with
// its decoded object, a damaged payload fails its load with the reason and
// leaves the rest of the bundle loadable, and unloading destroys textures.
#include "platform/assets/atlas_payload.h"
#include "platform/assets/typed_assets.h"
#include "tests/platform/assets/package_fixture.h"
#include "tests/platform/engine/media_samples.h"

namespace assets_test {
namespace {

using assets::AssetType;
using assets::EOperationStatus;

// An atlas payload joins a JSON description with its page image. The sprite covers x from 2 to 6
// and y from 1 to 4 on the 8 x 4 page, so it lies inside the page and touches its top edge.
std::vector<uint8_t> Atlas() {
  return assets::JoinAtlasPayload(R"({"pixelsPerUnit":50,"sprites":[{"name":"coin","rect":[2,1,4,3]}]})",
                                  media_samples::Png(8, 4));
}

// Puts good and damaged assets into one bundle on purpose, so the tests can show that a bad
// payload does not spoil its neighbours. The damage is done before the package is built, so the
// bundle itself is intact and the fault appears only when the asset is decoded.
pack::PackageInput TypedPackage() {
  std::vector<uint8_t> damagedPng = media_samples::Png(4, 4);
  // XOR with 0xFF flips each bit, so the byte is certain to change whatever it was.
  damagedPng[damagedPng.size() / 2] ^= 0xFF;
  std::vector<uint8_t> font = media_samples::FontBytes();
  // A truncated font: the first 100 bytes only. The font file must hold at least that many.
  std::vector<uint8_t> damagedFont(font.begin(), font.begin() + 100);
  pack::PackageInput input{kPackage, "1.0.0", {}};
  input.bundles.push_back({"media.bundle",
                           {},
                           {{"photo", AssetType::Texture, media_samples::Png(3, 2)},
                            {"sans", AssetType::Font, font},
                            {"ease", AssetType::Curve, Bytes(media_samples::kCurve)},
                            {"icons", AssetType::Atlas, Atlas()},
                            {"hero", AssetType::Skeleton, Bytes(media_samples::kSkeleton)},
                            {"broken", AssetType::Texture, damagedPng},
                            {"brokenFont", AssetType::Font, damagedFont}},
                           {"photo", "sans", "ease", "icons", "hero", "broken", "brokenFont"}});
  return input;
}

class TypedLoadsTest : public PackageTest {
 protected:
  // The package has to be shipped before initialisation, which looks for its manifest under
  // streamingRoot. A failed ASSERT here makes GoogleTest skip the test body, so tests can rely on
  // an initialised package.
  void SetUp() override {
    PackageTest::SetUp();
    ShipBuiltin(TypedPackage());
    package_ = assets::PackageManager::CreatePackage(kPackage);
    assets::OfflinePlayModeParameters params;
    params.streamingRoot = StreamingDir().string();
    auto init = package_->InitializeAsync(params);
    init->WaitForAsyncComplete();
    ASSERT_EQ(init->Status(), EOperationStatus::Succeed) << init->Error();
  }
  template <class T>
  T* Load(const std::string& address) {
    // The cast below is unchecked. It relies on LoadAssetSync<T> failing when the asset is of
    // another class, as the request for bytes in the first test shows.
    auto handle = package_->LoadAssetSync<T>(address);
    EXPECT_EQ(handle->Status(), EOperationStatus::Succeed) << handle->Error();
    handles_.push_back(handle);
    return static_cast<T*>(handle->AssetObject());
  }

  std::shared_ptr<assets::Package> package_;
  // Keeps each handle made by Load, so the raw pointers it returns stay usable during the test.
  // The unload test empties this list first.
  std::vector<std::shared_ptr<assets::AssetHandle>> handles_;
};

TEST_F(TypedLoadsTest, EachKindLoadsAsItsOwnClass) {
  auto* photo = Load<assets::TextureAsset>("photo");
  ASSERT_NE(photo, nullptr);
  ASSERT_NE(photo->Texture(), nullptr);
  // The sample image stores x and y in red and green, so pixel (2, 1) reads (2, 1, 7, 255). With
  // the rows upside down it would read (2, 0, 7, 255).
  EXPECT_EQ(photo->Texture()->GetPixel32(2, 1), engine::Color32(2, 1, 7, 255));
  auto* sans = Load<assets::FontAsset>("sans");
  ASSERT_NE(sans, nullptr);
  EXPECT_EQ(sans->Font()->FamilyName(), "DejaVu Sans");
  EXPECT_EQ(sans->Font()->Name(), "sans");
  auto* ease = Load<assets::CurveAsset>("ease");
  ASSERT_NE(ease, nullptr);
  EXPECT_FLOAT_EQ(ease->curve.Evaluate(2), 2);
  auto* icons = Load<assets::SpriteAtlasAsset>("icons");
  ASSERT_NE(icons, nullptr);
  auto coin = icons->GetSprite("coin");
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(coin->GetTexture(), icons->Page());
  EXPECT_EQ(coin->TextureRect(), engine::Rect(2, 1, 4, 3));
  EXPECT_EQ(coin->PixelsPerUnit(), 50);
  EXPECT_EQ(icons->GetSprite("gem"), nullptr);
  auto* hero = Load<assets::SkeletonDataAsset>("hero");
  ASSERT_NE(hero, nullptr);
  EXPECT_NE(hero->Data()->FindClip("run"), nullptr);
  // Not bytes any more: asking for bytes fails with the class named.
  auto asBytes = package_->LoadAssetSync<assets::BytesAsset>("photo");
  EXPECT_EQ(asBytes->Status(), EOperationStatus::Failed);
  EXPECT_NE(asBytes->Error().find("TextureAsset"), std::string::npos) << asBytes->Error();
}

TEST_F(TypedLoadsTest, DamagedPayloadsFailTheirLoadOnly) {
  for (const char* address : {"broken", "brokenFont"}) {
    // Loads through the base class, so a class mismatch cannot be the cause of the failure; the
    // message has to blame the payload.
    auto handle = package_->LoadAssetSync<assets::AssetObject>(address);
    EXPECT_EQ(handle->Status(), EOperationStatus::Failed) << address;
    EXPECT_NE(handle->Error().find(std::string("asset '") + address + "' is not a valid"), std::string::npos)
        << handle->Error();
  }
  EXPECT_NE(Load<assets::TextureAsset>("photo"), nullptr);  // the bundle still serves the rest
}

TEST_F(TypedLoadsTest, UnloadDestroysTheTexturesAssetsMade) {
  // These references test false once their texture is destroyed, so they can be checked after the
  // unload, where a raw pointer would dangle.
  engine::Ref<engine::Texture2D> photo = Load<assets::TextureAsset>("photo")->Texture();
  engine::Ref<engine::Texture2D> page = Load<assets::SpriteAtlasAsset>("icons")->Page();
  auto font = Load<assets::FontAsset>("sans")->Font();
  ASSERT_TRUE(photo && page);
  handles_.clear();
  package_->ForceUnloadAllAssets();
  EXPECT_FALSE(photo);
  EXPECT_FALSE(page);
  EXPECT_EQ(font->FamilyName(), "DejaVu Sans");  // a shared font stays with its holder
}

}  // namespace
}  // namespace assets_test
