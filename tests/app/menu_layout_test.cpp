// The menu over the booted game: the start hint stands clear of the ball the camera shows behind it, of
// the level strip above and of the bottom banner, in portrait and landscape windows of several shapes.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/rect_transform.hpp"
#include "screens/screens_sdk.hpp"
#include "shell/ui/ui_ctrl.hpp"
#include "shell/ui/ui_mgr.hpp"
#include "tests/app/booted_game.hpp"

namespace rr::qa {
namespace {

bool apart(const Rect& a, const Rect& b) {
  return a.xMax() <= b.xMin() || b.xMax() <= a.xMin() || a.yMax() <= b.yMin() || b.yMax() <= a.yMin();
}

std::string show(const Rect& r) {
  std::ostringstream s;
  s << "[" << r.xMin() << ".." << r.xMax() << " x " << r.yMin() << ".." << r.yMax() << "]";
  return s.str();
}

TEST(MenuLayout, TheStartHintStandsClearOfTheBallAndTheLevelStrip) {
  const std::pair<int, int> sizes[] = {{540, 960}, {1080, 2400}, {960, 540}, {1280, 720}, {2400, 1080}};
  for (auto [w, h] : sizes) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    {
      BootedGame game(w, h);
      Engine& engine = game.engine;
      ASSERT_EQ(game.run("store st_key_privacy_panel 1\nwait 2.5\nexpect screen.UI_Main == open\n"), 0)
          << game.output();
      UI_ctrl* menu = UIMgr::Instance()->GetViewByName("UI_Main");
      ASSERT_TRUE(menu);
      Transform* hintNode = menu->transform()->find("btn_startGame/StartHint");
      Transform* strip = menu->transform()->find("Root_LevelTips");
      GameObject* ball = engine.scene().find("Ball_Rg");
      GameObject* rig = engine.scene().find("Camera3D");  // the start scene has a camera of its own
      Camera* camera = rig ? rig->getComponent<Camera>() : nullptr;
      ASSERT_TRUE(hintNode && strip && ball && camera);
      // The ball on the screen: its centre and its radius (0.5) along the camera's up.
      Vector3 centre = camera->worldToScreenPoint(ball->transform()->position());
      Vector3 top =
          camera->worldToScreenPoint(ball->transform()->position() + camera->transform()->up() * 0.5f);
      float radius = top.y - centre.y;
      ASSERT_GT(radius, 4);
      Rect ballRect{centre.x - radius, centre.y - radius, 2 * radius, 2 * radius};
      ASSERT_GT(ballRect.yMin(), 0);
      ASSERT_LT(ballRect.yMax(), h);
      Rect hint = dynamic_cast<RectTransform*>(hintNode)->screenRect();
      for (Transform* part : hintNode->children()) {
        Rect r = dynamic_cast<RectTransform*>(part)->screenRect();
        EXPECT_TRUE(apart(r, ballRect))
            << part->gameObject()->name() << " " << show(r) << " ball " << show(ballRect);
      }
      Rect levels = dynamic_cast<RectTransform*>(strip)->screenRect();
      EXPECT_TRUE(apart(hint, levels)) << show(hint) << " level strip " << show(levels);
      EXPECT_GE(hint.yMin(), ScreensSdk::get().bottomBannerHeight()) << show(hint);
    }
  }
}

}  // namespace
}  // namespace rr::qa
