// Font file lookup.
#include "engine/render/font_files.hpp"

#include "engine/assets/installed_fonts.hpp"
#include "engine/assets/resources.hpp"
#include "engine/assets/sprite.hpp"

namespace rr {

std::filesystem::path resolveFontFile(Resources& resources, std::string_view fontName) {
  if (fontName.empty()) fontName = kDefaultFontName;
  if (Resources::isSafePath(fontName)) {
    try {
      if (auto font = resources.load<Font>(fontName); font && !font->file.empty()) return font->file;
    } catch (const std::exception&) {
      // A broken font file was reported where it was first loaded; the default font still shows the text.
    }
  }
  return fallbackFontFile();
}

}  // namespace rr
