// Font file lookup.
#include "engine/render/font_files.hpp"

#include "engine/assets/resources.hpp"
#include "engine/ui/sprite.hpp"

namespace rr {

std::filesystem::path systemFallbackFont() {
  static const char* candidates[] = {
      "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
      "/usr/share/fonts/wqy-microhei/wqy-microhei.ttc",
      "/usr/local/share/fonts/wqy-microhei.ttc",
  };
  for (const char* c : candidates) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(c, ec)) return c;
  }
  return {};
}

std::filesystem::path resolveFontFile(Resources& resources, std::string_view fontName) {
  if (fontName.empty()) fontName = kDefaultFontName;
  if (Resources::isSafePath(fontName)) {
    std::filesystem::path file = resources.locate<Font>(fontName);
    if (!file.empty()) return file;
  }
  return systemFallbackFont();
}

}  // namespace rr
