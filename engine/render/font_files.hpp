// Where font files come from: the data's font assets, else the installed fallback font (see
// engine/assets/installed_fonts.hpp), so a missing font still shows text.
#pragma once
#include <filesystem>
#include <string_view>

namespace rr {

class Resources;

// Text without a font of its own, and the debug windows, use this font resource; the data folder says
// which font it is.
inline constexpr std::string_view kDefaultFontName = "Fonts/Default";

// The font file for a font resource path (null/empty: the default font); empty when none is found.
std::filesystem::path resolveFontFile(Resources& resources, std::string_view fontName);

}  // namespace rr
