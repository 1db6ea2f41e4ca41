// Where font files come from: the data's font assets, else the installed fallback font (see
// engine/ui/installed_fonts.hpp), so a missing font still shows text.
#pragma once
#include <filesystem>
#include <string_view>

namespace rr {

class Resources;

inline constexpr std::string_view kDefaultFontName = "Fonts/SIMHEI";

// The font file for a font resource path (null/empty: the default font); empty when none is found.
std::filesystem::path resolveFontFile(Resources& resources, std::string_view fontName);

}  // namespace rr
