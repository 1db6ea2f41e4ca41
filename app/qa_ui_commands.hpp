// The QA commands that act through the UI and the screen: tap, press, release, screenshot.
#pragma once

namespace rr::qa {

class ScriptRunner;

void addPointerCommands(ScriptRunner& runner);
// "screenshot FILE": draws the current frame (in a hidden offscreen window when the run has none)
// and writes it as a PNG.
void addScreenshotCommand(ScriptRunner& runner);

}  // namespace rr::qa
