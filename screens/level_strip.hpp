// The level strip of the menu and the win screen: four children whose "num" labels show the current
// level and the next three.
#pragma once

namespace rr {
class GameObject;
}

void FillLevelStrip(rr::GameObject* root, int level);
