// The SDK's QA setters, queries and commands: sdkconfig.KEY (the active configuration), host.calls (the
// simulated Java side's recorded calls) and `ad` (ads asked for as the game asks for them).
#pragma once

namespace rr::qa {

class ScriptRunner;

void addSdkCommands(ScriptRunner& runner);

}  // namespace rr::qa
