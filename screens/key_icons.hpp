// The row of three key icons on the menu and the chest screens.
#pragma once

class UI_ctrl;
namespace rr {
class GameObject;
}

// The key pictures: the menu's and the chest screen's, and the big chest's smaller ones.
inline constexpr const char* kKeyIconOn = "UGUI/UI_Images/Public/KeyOn";
inline constexpr const char* kKeyIconOff = "UGUI/UI_Images/Public/KeyOff";
inline constexpr const char* kSmallKeyIconOn = "UGUI/UI_Images/Public/icon_key_on";
inline constexpr const char* kSmallKeyIconOff = "UGUI/UI_Images/Public/icon_key_off";

// The first three children of `root` show `on` while fewer than `keys` are lit, `off` after that.
void ShowKeyIcons(UI_ctrl& screen, rr::GameObject* root, int keys, const char* on, const char* off);
