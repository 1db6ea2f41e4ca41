// The scenes a developer can start instead of the game (`railroller --scene NAME`).
#pragma once
#include <string>
#include <string_view>

// Builds the named scene in the current engine; false when no scene has that name.
bool buildDevScene(std::string_view name);
// The names, separated by ", ", for help and error texts.
std::string devSceneNames();
