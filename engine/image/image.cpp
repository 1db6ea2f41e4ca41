// Image decoding and encoding over stb_image and stb_image_write.
#include "engine/image/image.hpp"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <cstdint>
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

constexpr std::string_view kPngSignature{"\x89PNG\r\n\x1a\n", 8};

std::uint32_t bigEndian32(std::string_view bytes, std::size_t at) {
  auto b = [&](std::size_t i) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i]));
  };
  return b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3);
}

// The decoder grows its chunk buffer to a chunk's declared length before reading it, so a few bytes
// claiming a gigabyte chunk would allocate that much: every chunk must lie within the file.
std::string pngChunkFault(std::string_view bytes) {
  std::size_t at = kPngSignature.size();
  while (at < bytes.size()) {
    if (bytes.size() - at < 12) return "a PNG chunk header is cut off at byte " + std::to_string(at);
    const std::uint64_t length = bigEndian32(bytes, at);
    if (length > bytes.size() - at - 12)
      return "a PNG chunk at byte " + std::to_string(at) + " claims " + std::to_string(length) +
             " bytes, more than the file holds";
    if (bytes.substr(at + 4, 4) == "IEND") return {};
    at += 12 + static_cast<std::size_t>(length);
  }
  return {};
}
}  // namespace

std::optional<Image> decodeImage(std::string_view bytes, std::string* error) {
  if (bytes.empty()) {
    if (error) *error = "no image data";
    return std::nullopt;
  }
  // Only the two formats the data and the publisher's server use; the decoder's other formats are
  // attack surface with no use here.
  const bool png = bytes.substr(0, kPngSignature.size()) == kPngSignature;
  const bool jpeg = bytes.size() >= 3 && bytes.substr(0, 3) == std::string_view("\xff\xd8\xff", 3);
  if (!png && !jpeg) {
    if (error) *error = "not a PNG or JPEG image";
    return std::nullopt;
  }
  if (png) {
    if (std::string fault = pngChunkFault(bytes); !fault.empty()) {
      if (error) *error = fault;
      return std::nullopt;
    }
  }
  // The header's size is checked first: a few bytes may claim a picture of gigabytes.
  int w = 0, h = 0, channels = 0;
  if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()) ||
      !stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()),
                             &w, &h, &channels)) {
    if (error) *error = decoderReason("not a PNG or JPEG image");
    return std::nullopt;
  }
  if (w <= 0 || h <= 0 || w > kMaxImageSide || h > kMaxImageSide ||
      static_cast<long long>(w) * h > kMaxImagePixels) {
    if (error)
      *error = "the image is " + std::to_string(w) + "x" + std::to_string(h) +
               " pixels, larger than allowed (" + std::to_string(kMaxImageSide) + " a side, " +
               std::to_string(kMaxImagePixels) + " in all)";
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
