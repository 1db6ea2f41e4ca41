// The playing scene for runs that do not go through the boot (autoplay, QA scripts, benchmarks).
#pragma once

namespace rr {
class Engine;
}
class GameRootCtrl;

namespace rr::app {

// The scene's game root, or a new one from the "GameRoot" template (as the pre-load procedure makes
// it), started before this returns.
GameRootCtrl& ensurePlayScene(Engine& engine);

}  // namespace rr::app
