// The decoders of typed asset payloads on arbitrary bytes: the first byte
// picks the kind (texture PNG, font file, curve, skeleton, atlas), the rest
// is the payload. Each either accepts it or refuses it with a FormatError;
// an accepted PNG decodes to exactly width x height pixels and encodes back.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "platform/assets/format_error.h"
#include "platform/assets/typed_assets.h"
#include "platform/engine/render/png_codec.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

constexpr assets::AssetType kKinds[] = {assets::AssetType::Texture, assets::AssetType::Font,
                                        assets::AssetType::Curve, assets::AssetType::Skeleton,
                                        assets::AssetType::Atlas};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const assets::AssetType kind = kKinds[data[0] % std::size(kKinds)];
  std::span<const uint8_t> payload(data + 1, size - 1);
  try {
    assets::CheckTypedPayload(kind, payload);
  } catch (const assets::FormatError&) {
    return 0;
  }
  if (kind == assets::AssetType::Texture) {
    std::string why;
    auto image = engine::DecodePng(payload, &why);
    FUZZ_CHECK(image.has_value());
    FUZZ_CHECK(image->rgba.size() == static_cast<size_t>(image->width) * image->height * 4);
    auto again = engine::DecodePng(engine::EncodePng(*image, &why), &why);
    FUZZ_CHECK(again && again->rgba == image->rgba);
  }
  return 0;
}
