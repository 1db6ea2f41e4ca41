// Finding a UI node for a QA script: "UI_Main/Btn_skin", "UI_Pause/Bg/Btn_continueGame",
// "AdCanvas/.../BtnClose".
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace rr {
class GameObject;
class Scene;
}  // namespace rr

namespace rr::qa {

// Checks the form of a path (no empty segment, "..." not last, "#N" a number not after "..."); returns
// the problem or "".
std::string checkNodePath(std::string_view path);

struct NodeLookup {
  GameObject* node = nullptr;
  std::string problem;  // why there is no node, when node is null
};

// The first segment names a screen (a child of a root canvas, topmost first) or a root object; each
// further segment a child by name (the first of equal names), "#N" the child at index N (from 0) of the
// node before it, and "..." any number of levels (the first node of the next name, depth first). Active roots
// are preferred to inactive ones.
NodeLookup findUiNode(Scene& scene, std::string_view path);

// The pointer's target for a tap at the node's centre: "" when the node (or something below it) takes
// the pointer there, else why not (hidden, not a UI node, covered by another node, nothing there).
std::string checkTappable(GameObject& node, std::string_view path, float& x, float& y);

}  // namespace rr::qa
