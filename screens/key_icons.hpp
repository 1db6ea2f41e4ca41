// The row of three key icons on the menu and the chest screens.
#pragma once

class UI_ctrl;
namespace rr {
class GameObject;
}

// The first three children of `root` show `on` while fewer than `keys` are lit, `off` after that.
void ShowKeyIcons(UI_ctrl& screen, rr::GameObject* root, int keys, const char* on, const char* off);
