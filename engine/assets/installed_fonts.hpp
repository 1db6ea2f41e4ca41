// Fonts installed on the machine, found by file name below the usual font folders.
#pragma once
#include <filesystem>
#include <string_view>

namespace rr {

// The installed font file of that name (such as "wqy-microhei.ttc"), or empty when there is none. Looks below
// /usr/share/fonts, /usr/local/share/fonts and the user's font folder; answers are remembered.
std::filesystem::path findInstalledFont(std::string_view fileName);

// The font used where the data names none or names a missing one: WenQuanYi Micro Hei, which covers Chinese
// and Latin text; empty when it is not installed.
std::filesystem::path fallbackFontFile();

}  // namespace rr
