// Image decoding and encoding over stb_image and stb_image_write.
#include "engine/image/image.hpp"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>

namespace rr {
namespace {
// The decoder's reason for the last failure, or `fallback` when it gives none.
std::string decoderReason(const char* fallback) {
  const char* reason = stbi_failure_reason();
  return reason && *reason ? reason : fallback;
}
}  // namespace

std::optional<Image> decodeImage(std::string_view bytes, std::string* error) {
  if (bytes.empty()) {
    if (error) *error = "no image data";
    return std::nullopt;
  }
  // The header's size is checked first: a few bytes may claim a picture of gigabytes.
  int w = 0, h = 0, channels = 0;
  if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()) ||
      !stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()), &w,
                             &h, &channels)) {
    if (error) *error = decoderReason("not a PNG or JPEG image");
    return std::nullopt;
  }
  if (w <= 0 || h <= 0 || w > kMaxImageSide || h > kMaxImageSide ||
      static_cast<long long>(w) * h > kMaxImagePixels) {
    if (error)
      *error = "the image is " + std::to_string(w) + "x" + std::to_string(h) + " pixels, larger than allowed (" +
               std::to_string(kMaxImageSide) + " a side, " + std::to_string(kMaxImagePixels) + " in all)";
    return std::nullopt;
  }
  stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                          static_cast<int>(bytes.size()), &w, &h, &channels, 4);
  if (!pixels) {
    if (error) *error = decoderReason("cannot decode image");
    return std::nullopt;
  }
  Image image;
  image.width = w;
  image.height = h;
  image.rgba.assign(pixels, pixels + static_cast<std::size_t>(w) * h * 4);
  stbi_image_free(pixels);
  return image;
}

namespace {
void appendBytes(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

std::vector<std::uint8_t> flipped(const Image& image) {
  std::vector<std::uint8_t> out(image.rgba.size());
  std::size_t row = static_cast<std::size_t>(image.width) * 4;
  for (int y = 0; y < image.height; ++y)
    std::memcpy(out.data() + row * y, image.rgba.data() + row * (image.height - 1 - y), row);
  return out;
}
}  // namespace

std::string encodePng(const Image& image) {
  std::string out;
  if (image.empty()) return out;
  stbi_write_png_to_func(appendBytes, &out, image.width, image.height, 4, image.rgba.data(), image.width * 4);
  return out;
}

bool writePng(const std::filesystem::path& file, const Image& image, bool flipRows) {
  if (image.empty()) return false;
  std::string bytes = flipRows ? encodePng({image.width, image.height, flipped(image)}) : encodePng(image);
  if (bytes.empty()) return false;
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace rr
