// Images come from the data folder and from the publisher's server: any bytes decode into a picture
// within the size limits or are refused with a reason.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/image/image.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  std::optional<rr::Image> image =
      rr::decodeImage(std::string_view(reinterpret_cast<const char*>(data), size), &error);
  if (!image) {
    if (error.empty()) std::abort();
    return 0;
  }
  if (image->width <= 0 || image->height <= 0 || image->width > rr::kMaxImageSide ||
      image->rgba.size() != static_cast<std::size_t>(image->width) * image->height * 4)
    std::abort();
  return 0;
}
