// The QA commands that act through the UI and the screen: tap, press, release, screenshot.
#pragma once
#include <string>

namespace rr::qa {

class ScriptRunner;

void addPointerCommands(ScriptRunner& runner);
// What the line "tap PATH" does: "" when the tap reached the node's handler, else what failed.
std::string tapNode(ScriptRunner& runner, const std::string& path);
// "screenshot FILE": draws the current frame (in a hidden offscreen window when the run has none)
// and writes it as a PNG.
void addScreenshotCommand(ScriptRunner& runner);

}  // namespace rr::qa
