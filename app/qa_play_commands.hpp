// The QA script lines of the playing scene: `playscene`, `autoplay until win|die [max S]` and the
// `play.FIELD` query.
#pragma once

namespace rr::qa {

class ScriptRunner;

void addPlayCommands(ScriptRunner& runner);

}  // namespace rr::qa
