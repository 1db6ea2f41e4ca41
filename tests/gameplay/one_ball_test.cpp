// The player sees one ball at every moment: after the menu dresses it before the game root starts,
// while the shop previews skins, and after a lost ball or a revive.
#include <gtest/gtest.h>

#include "engine/assets/template.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "gameplay/game_root_ctrl.hpp"
#include "shell/events/event_mgr.hpp"
#include "shell/events/event_name.hpp"
#include "tests/gameplay/play_fixture.hpp"

namespace rr::test {
namespace {

class OneBallTest : public PlayTest {
 protected:
  // Skins drawn under "PlayerRoot" now (the physical ball itself carries no skin).
  int visibleSkins() const {
    int n = 0;
    for (Transform* child : root->_playerRoot->children())
      if (child->gameObject()->activeInHierarchy() && child->gameObject()->getComponent<MeshRenderer>()) ++n;
    return n;
  }
  void emitBall(int row) { EventMgr::Instance()->Emit(EventName::updateBall, row); }
};

TEST_F(OneBallTest, MenuDressingTheBallBeforeTheRootStartsLeavesOneSkin) {
  // The boot order: the root exists and listens, the menu's start sends "updateBall" before the
  // root's own start has made its skin.
  play->write(SaveField::OutLevel, 1);
  GameObject* go = instantiate(*loadResource<Template>("GameRoot"));
  root = go->addComponent<GameRootCtrl>();
  emitBall(0);
  EXPECT_EQ(visibleSkins(), 1);
  frames(1);
  EXPECT_EQ(visibleSkins(), 1);
  frames(30);
  EXPECT_EQ(visibleSkins(), 1);
}

TEST_F(OneBallTest, ShopPreviewsSwapTheSkinWithinTheFrame) {
  makeRoot(1);
  for (int row : {2, 1, 0, 0}) {
    emitBall(row);
    EXPECT_EQ(visibleSkins(), 1) << "row " << row << ", same frame";
    frames(1);
    EXPECT_EQ(visibleSkins(), 1) << "row " << row;
  }
}

TEST_F(OneBallTest, LostBallsAndARevivePutTheOneBallBack) {
  makeRoot(3);
  EventMgr& bus = *EventMgr::Instance();
  play->write(SaveField::BallNum, 1);
  bus.Emit(EventName::addLevelReset);
  bus.Emit(EventName::ballDie);  // spends the spare ball
  frames(2);
  EXPECT_EQ(visibleSkins(), 1);
  bus.Emit(EventName::ballDie);  // none left: the lose screen
  frames(2);
  EXPECT_EQ(visibleSkins(), 1);
  play->write(SaveField::BallNum, 3);  // the lose screen's video refills them and sends the ball off
  bus.Emit(EventName::ballDie);
  frames(2);
  EXPECT_EQ(visibleSkins(), 1);
  bus.Emit(EventName::gameRestarte);
  frames(2);
  EXPECT_EQ(visibleSkins(), 1);
}

}  // namespace
}  // namespace rr::test
