// The SDK's QA setters and commands: sdkconfig.KEY (the active configuration) and `ad` (ads asked for as
// the game asks for them).
#pragma once

namespace rr::qa {

class ScriptRunner;

void addSdkCommands(ScriptRunner& runner);

}  // namespace rr::qa
