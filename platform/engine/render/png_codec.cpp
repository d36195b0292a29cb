/*
 * Converts between PNG bytes and bottom-up RGBA pixels through libpng's simplified interface. Both
 * directions check sizes before handing over a buffer and use the same negative stride, so a round
 * trip keeps the row order. Failures return an empty result and fill the error text if the caller
 * passed a string.
 */
#include "platform/engine/render/png_codec.h"

#include <png.h>

#include <cstring>

namespace engine {
namespace {

// Row stride for libpng's simplified interface: negative means the buffer
// starts with the image's last (bottom) row.
constexpr png_int_32 BottomUpStride(int width) { return -static_cast<png_int_32>(width) * 4; }

void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

}  // namespace

std::optional<RgbaImage> DecodePng(std::span<const uint8_t> data, std::string* error) {
  png_image image;
  // Zeroing leaves the image's opaque pointer null, which libpng expects at the start and which
  // makes png_image_free harmless when the data is empty.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (data.empty() || !png_image_begin_read_from_memory(&image, data.data(), data.size())) {
    SetError(error, data.empty() ? "no PNG data" : std::string("not a PNG image: ") + image.message);
    png_image_free(&image);
    return std::nullopt;
  }
  // Only the header has been read here, so the limit caps the allocation below: 8192 x 8192 x 4 is
  // 256 MiB.
  if (image.width == 0 || image.height == 0 || image.width > kMaxImageSide || image.height > kMaxImageSide) {
    SetError(error, "PNG size " + std::to_string(image.width) + " x " + std::to_string(image.height) +
                        " is outside 1.." + std::to_string(kMaxImageSide));
    png_image_free(&image);
    return std::nullopt;
  }
  image.format = PNG_FORMAT_RGBA;
  RgbaImage out;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.rgba.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, out.rgba.data(), BottomUpStride(out.width), nullptr)) {
    // The message lives inside the image struct, so it is copied out before the free.
    SetError(error, std::string("damaged PNG image: ") + image.message);
    png_image_free(&image);
    return std::nullopt;
  }
  // A warning (for example a bad CRC in an ancillary chunk) still gives pixels.
  png_image_free(&image);
  return out;
}

std::vector<uint8_t> EncodePng(const RgbaImage& source, std::string* error) {
  // libpng gets only a pointer and a stride, so a buffer shorter than width * height * 4 would be
  // read past its end.
  if (source.width < 1 || source.height < 1 || source.width > kMaxImageSide || source.height > kMaxImageSide ||
      source.rgba.size() != static_cast<size_t>(source.width) * source.height * 4) {
    SetError(error, "the image has no pixels or its size does not match them");
    return {};
  }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(source.width);
  image.height = static_cast<png_uint_32>(source.height);
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  const png_int_32 stride = BottomUpStride(source.width);
  // With a null buffer this call only measures, storing the needed byte count in size; the second
  // call does the writing.
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, source.rgba.data(), stride, nullptr)) {
    SetError(error, std::string("PNG encoding failed: ") + image.message);
    return {};
  }
  std::vector<uint8_t> out(size);
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, source.rgba.data(), stride, nullptr)) {
    SetError(error, std::string("PNG encoding failed: ") + image.message);
    return {};
  }
  // The second call sets size to the bytes actually written, so the vector is cut to match.
  out.resize(size);
  return out;
}

}  // namespace engine
