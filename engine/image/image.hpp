// Decoded RGBA images: PNG/JPEG decoding and PNG writing (the one place that uses stb).
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rr {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, top row first

  bool empty() const { return width <= 0 || height <= 0; }
};

// The largest picture decoded: far above any screen or texture the game uses.
inline constexpr int kMaxImageSide = 8192;
inline constexpr long long kMaxImagePixels = 4096LL * 4096;

// Decodes PNG or JPEG bytes. On failure (also for a picture past the size limits) returns nothing and
// sets `error` to the reason.
std::optional<Image> decodeImage(std::string_view bytes, std::string* error = nullptr);
// Writes a PNG; `flipRows` for bottom-up pixel buffers (as OpenGL reads them back).
bool writePng(const std::filesystem::path& file, const Image& image, bool flipRows = false);
// Encodes a PNG into memory.
std::string encodePng(const Image& image);

}  // namespace rr
