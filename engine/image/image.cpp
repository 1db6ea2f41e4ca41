// Image decoding and encoding over stb_image and stb_image_write.
#include "engine/image/image.hpp"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <cstring>
#include <fstream>
#include <iterator>

namespace rr {

std::optional<Image> decodeImage(std::string_view bytes, std::string* error) {
  if (bytes.empty()) {
    if (error) *error = "no image data";
    return std::nullopt;
  }
  int w = 0, h = 0, channels = 0;
  stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                          static_cast<int>(bytes.size()), &w, &h, &channels, 4);
  if (!pixels) {
    if (error) *error = stbi_failure_reason() ? stbi_failure_reason() : "cannot decode image";
    return std::nullopt;
  }
  Image image;
  image.width = w;
  image.height = h;
  image.rgba.assign(pixels, pixels + static_cast<std::size_t>(w) * h * 4);
  stbi_image_free(pixels);
  return image;
}

std::optional<Image> loadImageFile(const std::filesystem::path& file, std::string* error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot open " + file.string();
    return std::nullopt;
  }
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return decodeImage(bytes, error);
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
