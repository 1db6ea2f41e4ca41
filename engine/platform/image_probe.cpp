// PNG IHDR and JPEG start-of-frame parsing.
#include "engine/platform/image_probe.hpp"

#include <cstdint>

namespace rr {
namespace {
// Finds the pixel size of a PNG or JPEG from its leading bytes without decoding the picture. The
// signature picks the parser: the PNG one reads fixed offsets, the JPEG one walks from segment to
// segment until it meets a frame header. Both assemble their numbers with bigEndian, which does no
// bounds check, so the callers test the length first.
std::uint32_t bigEndian(std::string_view bytes, std::size_t at, int count) {
  std::uint32_t value = 0;
  for (int i = 0; i < count; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

std::optional<ImageSize> probePng(std::string_view bytes) {
  if (bytes.size() < 24 || bytes.substr(12, 4) != "IHDR") return std::nullopt;
  std::uint32_t w = bigEndian(bytes, 16, 4), h = bigEndian(bytes, 20, 4);
  // Larger values would not fit the signed int fields of ImageSize.
  if (w > 0x7fffffff || h > 0x7fffffff) return std::nullopt;
  return ImageSize{static_cast<int>(w), static_cast<int>(h)};
}

std::optional<ImageSize> probeJpeg(std::string_view bytes) {
  std::size_t at = 2;
  while (at + 4 <= bytes.size()) {
    if (static_cast<unsigned char>(bytes[at]) != 0xFF) return std::nullopt;
    auto marker = static_cast<unsigned char>(bytes[at + 1]);
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no payload
      at += 2;
      continue;
    }
    std::uint32_t length = bigEndian(bytes, at + 2, 2);
    bool startOfFrame =
        marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (startOfFrame) {
      // Marker, length and one precision byte come first, so the height sits at offset 5, the
      // width at 7, and nine bytes are needed.
      if (at + 9 > bytes.size()) return std::nullopt;
      return ImageSize{static_cast<int>(bigEndian(bytes, at + 7, 2)),
                       static_cast<int>(bigEndian(bytes, at + 5, 2))};
    }
    if (length < 2) return std::nullopt;
    // The length counts its own two bytes but not the marker: length 16 at offset 2 leads to 2 + 2
    // + 16 = 20.
    at += 2 + length;
  }
  return std::nullopt;
}
}  // namespace

std::optional<ImageSize> probeImageSize(std::string_view bytes) {
  if (bytes.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8)) return probePng(bytes);
  if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
      static_cast<unsigned char>(bytes[1]) == 0xD8)
    return probeJpeg(bytes);
  return std::nullopt;
}

}  // namespace rr
