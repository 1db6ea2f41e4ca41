// The game's QA queries, setters and commands: common.FIELD, procedure, screen.NAME, pref.KEY, emit.
#pragma once

namespace rr::qa {

class ScriptRunner;

void addGameCommands(ScriptRunner& runner);

}  // namespace rr::qa
