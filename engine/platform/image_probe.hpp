// Reads the pixel size from PNG and JPEG headers, so a download can be refused before it is decoded.
#pragma once
#include <optional>
#include <string_view>

namespace rr {

struct ImageSize {
  int width = 0;
  int height = 0;
};

// The size named by the header, or nothing when the bytes are not a PNG or JPEG header we can read.
std::optional<ImageSize> probeImageSize(std::string_view bytes);

}  // namespace rr
