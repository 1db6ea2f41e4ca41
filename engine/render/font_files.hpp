// Where font files come from: the data's font assets, else the system's WenQuanYi Micro Hei (which
// covers Chinese and Latin), so "Fonts/SIMHEI" and a missing font still show text.
#pragma once
#include <filesystem>
#include <string_view>

namespace rr {

class Resources;

inline constexpr std::string_view kDefaultFontName = "Fonts/SIMHEI";

// The system font used when the data has none; empty when it is not installed.
std::filesystem::path systemFallbackFont();
// The font file for a font resource path (null/empty: the default font); empty when none is found.
std::filesystem::path resolveFontFile(Resources& resources, std::string_view fontName);

}  // namespace rr
