#include "app/play_scene.hpp"
// Built with the gameplay layer only (subset builds may leave it out).

#include <stdexcept>

#include "engine/assets/template.hpp"
#include "engine/core/component_registry.hpp"
#include "engine/core/engine.hpp"
#include "gameplay/game_root_ctrl.hpp"

namespace rr::app {

GameRootCtrl& ensurePlayScene(Engine& engine) {
  // With the boot in the build, its loading procedure makes the game root once the bar is full.
  if (ComponentRegistry::instance().find("GameLanch"))
    for (int i = 0; i < 600; ++i) {
      GameRootCtrl* root = engine.scene().findObjectOfType<GameRootCtrl>();
      if (root && root->_curLevel) return *root;  // made and started
      engine.tick(1.0 / 60.0);
    }
  if (GameRootCtrl* root = engine.scene().findObjectOfType<GameRootCtrl>()) return *root;
  auto t = loadResource<Template>("GameRoot");
  if (!t) throw std::runtime_error("the GameRoot template is missing from the data folder");
  GameRootCtrl* root = instantiate(*t)->addComponent<GameRootCtrl>();
  engine.runFrames(1);
  return *root;
}

}  // namespace rr::app
