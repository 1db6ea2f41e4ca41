// The game root: chaining of the three pieces, win, loop, death, restart and start of play.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/transform.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/material.hpp"
#include "engine/render/render_system.hpp"
#include "gameplay/ball_controller.hpp"
#include "gameplay/game_root_ctrl.hpp"
#include "gameplay/pickups.hpp"
#include "shell/common/common.hpp"
#include "shell/events/event_mgr.hpp"
#include "shell/events/event_name.hpp"
#include "tests/gameplay/play_fixture.hpp"

namespace rr::test {
namespace {

// Collision meshes registered while the fixed steps run (the physics step's contact messages included).
class MeshesInSteps : public EngineSystem {
 public:
  explicit MeshesInSteps(Engine& engine) : world_(engine.system<PhysicsWorld>()) {}
  int order() const override { return -99; }  // after the physics world's step
  // Takes a new starting count each frame, so meshes registered after the last step of the frame
  // before are not blamed on the next step. If a step leaves the count at 9 and later work raises
  // it to 12, the next frame starts from 12.
  void onFrameBegin() override { seen_ = world_.meshBuilds().prepared; }
  // Runs after the physics world's step and adds what was registered since the frame began or
  // since the step before. Moving seen_ on keeps a frame with several steps from counting a mesh
  // twice.
  void onFixedStep(float) override {
    int now = world_.meshBuilds().prepared;
    inSteps += now - seen_;
    seen_ = now;
  }
  // Adds up over the whole run and is not reset, so a test can check it once at the end.
  int inSteps = 0;

 private:
  PhysicsWorld& world_;
  int seen_ = 0;
};

class LevelFlowTest : public PlayTest {
 protected:
  // Sends the win straight to the listeners, without a ball landing, then runs 100 frames, about
  // 1.67 s at 60 a second, so that the flight is over when it returns.
  void win() {
    EventMgr::Instance()->Emit(EventName::gameWin);
    frames(100);  // the flight takes 1.5 s
  }
  // In the order last, current, next. A slot without a piece gives -1, as the last one does on
  // level 1.
  std::vector<int> pieces() const {
    return {pieceNumber(root->_lastLevel), pieceNumber(root->_curLevel), pieceNumber(root->_nextLevel)};
  }
};

TEST_F(LevelFlowTest, FirstLevelHasNoPreviousPiece) {
  makeRoot(1);
  EXPECT_EQ(pieces(), (std::vector<int>{-1, 1, 2}));
  // The ball waits five metres past the start point, half a metre up.
  Transform* start = root->_startObj.get();
  EXPECT_LT(
      math::distance(root->_ballStartPos, start->position() + start->forward() * 5.0f + vec3::up * 0.5f),
      1e-4f);
  // The dead zone hangs 50 below the start of the level, so it has to move along with the current
  // piece.
  EXPECT_NEAR(root->_deadCollider->transform()->position().y, start->position().y - 50, 1e-4f);
}

// The two levels are the ones handed to makeRoot, and curLevelAfter is the saved CurLevel once the
// win is over.
struct WinCase {
  int outLevel, curLevel;
  std::vector<int> after;  // last, current, next
  int curLevelAfter;
};

class WinTable : public LevelFlowTest, public ::testing::WithParamInterface<WinCase> {};

TEST_P(WinTable, NextPiecesFollowTheLevelIndex) {
  const WinCase& c = GetParam();
  makeRoot(c.outLevel, c.curLevel);
  win();
  EXPECT_EQ(pieces(), c.after);
  EXPECT_EQ(play->read(SaveField::CurLevel), c.curLevelAfter);
  // Has to hold before back() is called, which is undefined on an empty list.
  ASSERT_FALSE(play->screens.empty());
  EXPECT_EQ(play->screens.back(), "UI_GameWin");
  // The goal of the new current level is the start gate of the new next piece.
  EXPECT_EQ(root->_endObj.get(), root->_nextLevel->transform()->find("PointRoot/StartPoint"));
}

// Up to level 49 the pieces follow the first number: 49 leads to 49, 50, 51 while CurLevel stays
// 1. Past the last designed level they follow the second: with 60 and 49 the same three pieces
// appear and CurLevel goes from 49 to 50.
INSTANTIATE_TEST_SUITE_P(Levels, WinTable,
                         ::testing::Values(WinCase{1, 1, {1, 2, 3}, 1}, WinCase{49, 1, {49, 50, 51}, 1},
                                           WinCase{60, 49, {49, 50, 51}, 50},
                                           WinCase{55, 20, {20, 21, 22}, 21}));

TEST_F(LevelFlowTest, LandingOnTheGoalLoadsTheNextPieceAfterThePhysicsStepOfThatFrame) {
  makeRoot(10);
  frames(40);  // past the ball's start routine
  // Asked for before the landing, so that the counter is already in place in the frame of the win.
  MeshesInSteps& meshes = engine.system<MeshesInSteps>();
  PhysicsWorld& world = engine.system<PhysicsWorld>();
  Common::Instance().isGame = true;
  GameObject* goalPiece = root->_nextLevel.get();
  root->_playerBall->transform()->setPosition(root->_endObj->position() + vec3::up * 3.0f);
  int preparedBefore = world.meshBuilds().prepared;
  // The loop stops after the very frame in which the goal piece became the current one, so the
  // checks below see that frame's end. The limit of 120 frames, two seconds, keeps a missed
  // landing from looping forever.
  for (int i = 0; i < 120 && root->_curLevel.get() != goalPiece; ++i) frames(1);
  ASSERT_EQ(root->_curLevel.get(), goalPiece) << "the ball never landed on the goal";
  // The frame of the win ends with the new next piece in place, its meshes registered, none in a step.
  EXPECT_EQ(pieces(), (std::vector<int>{10, 11, 12}));
  EXPECT_EQ(root->_endObj.get(), root->_nextLevel->transform()->find("PointRoot/StartPoint"));
  EXPECT_GT(world.meshBuilds().prepared, preparedBefore);
  EXPECT_EQ(meshes.inSteps, 0);
  frames(100);  // the flight
  EXPECT_EQ(play->screens.back(), "UI_GameWin");
  // The flight only moves things; it must not chain the pieces a second time.
  EXPECT_EQ(pieces(), (std::vector<int>{10, 11, 12}));
}

TEST_F(LevelFlowTest, ThePieceLoadedAtAWinTakesCollisionMeshesBuiltDuringTheLevelBefore) {
  makeRoot(10);
  PhysicsWorld& world = engine.system<PhysicsWorld>();
  // Piece 12, which the win of level 10 loads, gets its course ready from the level's start.
  const int surfaces = world.meshBuilds().heldAhead;
  EXPECT_GT(surfaces, 0);
  frames(40);
  Common::Instance().isGame = true;
  GameObject* goalPiece = root->_nextLevel.get();
  root->_playerBall->transform()->setPosition(root->_endObj->position() + vec3::up * 3.0f);
  PhysicsWorld::MeshBuilds before = world.meshBuilds();
  for (int i = 0; i < 120 && root->_curLevel.get() != goalPiece; ++i) {
    // Sampled ahead of each frame, so when the loop ends it holds the counts from just before the
    // frame of the win, and the differences below cover that frame alone.
    before = world.meshBuilds();
    frames(1);
  }
  ASSERT_EQ(root->_curLevel.get(), goalPiece) << "the ball never landed on the goal";
  ASSERT_EQ(pieces(), (std::vector<int>{10, 11, 12}));
  // Every mesh registered in the frame of the win took a build from before it; piece 13 is on its way.
  PhysicsWorld::MeshBuilds won = world.meshBuilds();
  // Both counts must grow by the same number. With 3 surfaces, prepared and takenAhead each rise
  // by 3; a mesh built on the spot would raise prepared but not takenAhead.
  EXPECT_EQ(won.prepared - before.prepared, surfaces);
  EXPECT_EQ(won.takenAhead - before.takenAhead, surfaces);
  EXPECT_GT(won.heldAhead, 0);
  frames(100);  // the flight, its first step adding piece 12's bodies
  // Compared with the count before the win, so neither that frame nor the whole flight may have
  // built a mesh inside a physics step.
  EXPECT_EQ(world.meshBuilds().builtInStep, before.builtInStep);
  EXPECT_EQ(world.meshBuilds().prepared, won.prepared);
  Transform* surface = root->_nextLevel->transform()->find("Course/Surface_01");
  ASSERT_NE(surface, nullptr);
  // The ray starts 2 m along the surface and 3 m above it and reaches 5 m down. Hitting this very
  // collider shows that the mesh taken over really works in the physics world, not only in the
  // counters.
  auto hit =
      world.raycast(surface->position() + surface->forward() * 2.0f + vec3::up * 3.0f, {0, -1, 0}, 5.0f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, surface->gameObject()->getComponent<MeshCollider>());
}

TEST_F(LevelFlowTest, AfterTheWinFlightTheCameraRestsAsAtTheFirstStart) {
  makeRoot(1);
  // The run ends with the camera pitched down at the ball and the rig turned, as a run leaves them.
  root->_camera->setLocalEulerAngles({38, 12, 0});
  root->_camera->setLocalPosition({0.5f, 2.2f, -4.5f});
  root->CameraRoot->setLocalEulerAngles({0, 70, 0});
  win();
  EXPECT_LT(math::distance(root->_camera->localPosition(), GameRootCtrl::cameraStartPos), 1e-4f);
  // A quaternion and its negative are the same rotation, hence the absolute value. A dot above
  // 0.99999 allows about half a degree of difference.
  EXPECT_GT(std::abs(glm::dot(root->_camera->localRotation(), math::euler(GameRootCtrl::cameraStartRot))),
            0.99999f);
  EXPECT_LT(math::distance(root->CameraRoot->position(), root->_ballStartPos), 1e-4f);
  EXPECT_GT(std::abs(glm::dot(root->CameraRoot->localRotation(), math::euler(root->_ballStartRot))),
            0.99999f);
}

TEST_F(LevelFlowTest, WinAtTheLastDesignedLevelLoopsAtOnce) {
  makeRoot(50);
  // Three keys would otherwise lead to the chest screen, so this also shows that the loop comes
  // first.
  play->write(SaveField::Key, 3);
  EventMgr::Instance()->Emit(EventName::gameWin);
  // Read with no frame in between: the new level, from 5 to 9, must be chosen and saved while the
  // event is being handled.
  int cur = play->read(SaveField::CurLevel);
  EXPECT_GE(cur, 5);
  EXPECT_LE(cur, 9);
  ASSERT_EQ(play->screens.size(), 1u);
  EXPECT_EQ(play->screens.back(), "UI_GameWin");  // no chest screen, no flight
  frames(1);
  EXPECT_EQ(pieces(), (std::vector<int>{cur - 1, cur, cur + 1}));
  // With no flight to end, the ball must still be left under the control of physics.
  EXPECT_FALSE(root->_playerBall->getComponent<Rigidbody>()->isKinematic());
}

TEST_F(LevelFlowTest, WinAfterTheLoopReachesFiftyLoopsAgain) {
  makeRoot(60, 49);
  // This first win only takes CurLevel from 49 to 50. The second, sent after the screens are
  // cleared, is the one that must loop.
  win();
  play->write(SaveField::OutLevel, 61);
  play->screens.clear();
  EventMgr::Instance()->Emit(EventName::gameWin);
  EXPECT_EQ(play->screens, (std::vector<std::string>{"UI_GameWin"}));
  EXPECT_LE(play->read(SaveField::CurLevel), 9);
}

TEST_F(LevelFlowTest, ThreeKeysLeadToTheChest) {
  makeRoot(3);
  play->write(SaveField::Key, 3);
  win();
  EXPECT_EQ(play->screens.back(), "UI_OpenBox");
  // After the flight the ball has to be handed back to physics, on the way to the chest as well.
  EXPECT_FALSE(root->_playerBall->getComponent<Rigidbody>()->isKinematic());
}

TEST_F(LevelFlowTest, ThreeKeysWithoutAChestScreenShowTheWinScreenAndKeepTheKeys) {
  makeRoot(3);
  // Makes the fixture treat the chest screen as one that is not there. The keys must then stay at
  // 3, since no chest was opened for them.
  play->missingScreens.insert("UI_OpenBox");
  play->write(SaveField::Key, 3);
  win();
  EXPECT_EQ(play->screens.back(), "UI_GameWin");
  EXPECT_EQ(play->read(SaveField::Key), 3);
}

TEST_F(LevelFlowTest, DeathWithoutResetBallsShowsTheLoseScreen) {
  makeRoot(2);
  Common::Instance().isGame = true;
  EventMgr::Instance()->Emit(EventName::ballDie);
  EXPECT_FALSE(Common::Instance().isGame);
  EXPECT_EQ(play->screens.back(), "UI_GameLose");
  // Nothing was spent, so nothing is saved.
  EXPECT_EQ(play->saves, 0);
}

TEST_F(LevelFlowTest, DeathWithResetBallsSpendsOneAndRestartsAtTheLastResetPoint) {
  makeRoot(2);
  play->write(SaveField::BallNum, 2);
  int counterUpdates = 0;
  struct Counter {
    int* n;
    void on(const std::string&, const EventData&) { ++*n; }
  } counter{&counterUpdates};
  EventMgr::Instance()->AddListener(EventName::updateResetBall, {&counter, &Counter::on});
  root->_ballStartPos = {3, 4, 5};  // as a picked-up reset ball leaves it
  root->_playerBall->transform()->setPosition({0, -40, 0});
  EventMgr::Instance()->Emit(EventName::ballDie);
  // The bus outlives this test while the counter is on the stack, so it has to be taken off before
  // the test returns.
  EventMgr::Instance()->RemoveListener(EventName::updateResetBall, {&counter, &Counter::on});
  EXPECT_EQ(play->read(SaveField::BallNum), 1);
  EXPECT_EQ(play->saves, 1);
  EXPECT_EQ(counterUpdates, 1);
  EXPECT_TRUE(Common::Instance().isGame);
  // No frame has run since the death, so the ball and the rig must be back in place by the time
  // Emit returns. From 2 balls one is spent, with one save and one counter update.
  EXPECT_LT(math::distance(root->_playerBall->transform()->position(), Vector3{3, 4, 5}), 1e-4f);
  EXPECT_LT(math::distance(root->CameraRoot->position(), Vector3{3, 4, 5}), 1e-4f);
  EXPECT_TRUE(play->screens.empty());
}

TEST_F(LevelFlowTest, StartOfPlayPutsOutResetBallsAndOpensTheGate) {
  makeRoot(8);  // level 8 has a reset point
  Transform* resets = root->_curLevel->transform()->find("ResetRoot");
  ASSERT_GT(resets->childCount(), 0);
  EventMgr::Instance()->Emit(EventName::addLevelReset);
  for (Transform* marker : resets->children()) {
    // Each marker must hold exactly one reset ball; none or a second would both be wrong.
    ASSERT_EQ(marker->childCount(), 1);
    auto* holder = marker->child(0)->gameObject()->getComponent<ResetBall>();
    ASSERT_NE(holder, nullptr);
    EXPECT_TRUE(holder->_ball);
  }
  EXPECT_TRUE(root->_startObj->find("StartStop")->gameObject()->activeSelf());
  // The stop at the start gate stays up, while the one at the goal is down so that the ball can
  // roll in.
  EXPECT_FALSE(root->_endObj->find("StartStop")->gameObject()->activeSelf());
}

TEST_F(LevelFlowTest, RestartRebuildsOnlyTheCurrentPiece) {
  makeRoot(4);
  // Plain addresses serve as identity: an unchanged address means the piece was left alone. Level
  // 4 is used because it has a piece before it, which level 1 lacks.
  GameObject* last = root->_lastLevel.get();
  GameObject* cur = root->_curLevel.get();
  GameObject* next = root->_nextLevel.get();
  EventMgr::Instance()->Emit(EventName::gameRestarte);
  frames(1);
  EXPECT_EQ(root->_lastLevel.get(), last);
  EXPECT_EQ(root->_nextLevel.get(), next);
  EXPECT_NE(root->_curLevel.get(), cur);
  EXPECT_EQ(pieceNumber(root->_curLevel), 4);
}

TEST_F(LevelFlowTest, ProgressRunsFromStartToGoal) {
  makeRoot(1);
  // Far outside the range from 0 to 1, so the test fails if no progress event arrives.
  float last = -100;
  struct Probe {
    float* value;
    // std::get throws if the event carries anything but a float, so the payload's type is checked
    // too.
    void on(const std::string&, const EventData& d) { *value = std::get<float>(d); }
  } probe{&last};
  EventMgr::Instance()->AddListener(EventName::updateGameProgress, {&probe, &Probe::on});
  Common::Instance().isGame = true;
  root->_playerBall->transform()->setPosition(root->_startObj->position());
  frames(1);
  // Kept aside, because the next frame's event overwrites last.
  float atStart = last;
  // Above the goal floor, before it is touched.
  root->_playerBall->transform()->setPosition(root->_endObj->position() + vec3::up * 3.0f);
  frames(1);
  EventMgr::Instance()->RemoveListener(EventName::updateGameProgress, {&probe, &Probe::on});
  EXPECT_NEAR(atStart, 0, 0.05f);
  EXPECT_NEAR(last, 1, 0.05f);
}

TEST_F(LevelFlowTest, RigTurnsTowardTheDirectionOfTravel) {
  makeRoot(1);
  frames(40);  // the ball's start routine has run
  Common::Instance().isGame = true;
  Transform* rig = root->CameraRoot.get();
  // Taken once, before the rig turns. Asking for right() in each pass would turn the target along
  // with the rig.
  Vector3 side = rig->right();
  auto* body = root->_playerBall->getComponent<Rigidbody>();
  for (int i = 0; i < 30; ++i) {
    // Set anew before each frame, so that friction and gravity cannot change the direction of
    // travel much.
    body->setVelocity(side * 8.0f);
    frames(1);
  }
  // The rig's heading swung from straight ahead toward the ball's sideways travel.
  EXPECT_GT(math::dot(rig->forward(), side), 0.3f);
}

TEST_F(LevelFlowTest, ShopPreviewsSwapSkyAndSkinAndMoveTheCamera) {
  makeRoot(1);
  EventMgr& bus = *EventMgr::Instance();
  // A number on this event picks a sky to show; the text values open and close the preview, which
  // moves the camera.
  bus.Emit(EventName::updateSkyBox, 2);
  EXPECT_EQ(RenderSettings::skybox(), loadResource<Material>("SkyBox/Sky_Night"));

  bus.Emit(EventName::updateSkyBox, std::string(EventName::value_OpenSky));
  frames(36);
  EXPECT_TRUE(root->isUpdateSky);
  EXPECT_LT(math::distance(root->_camera->localPosition(), GameRootCtrl::cameraSkyBoxPos), 1e-3f);
  bus.Emit(EventName::updateSkyBox, std::string(EventName::value_CloseSky));
  // The flag drops at once, while the camera takes some of the next 50 frames to travel back.
  EXPECT_FALSE(root->isUpdateSky);
  frames(50);
  EXPECT_LT(math::distance(root->_camera->localPosition(), GameRootCtrl::cameraStartPos), 1e-3f);

  GameObject* before = root->_followBall.get();
  bus.Emit(EventName::updateBall, 3);
  ASSERT_TRUE(root->_followBall);
  EXPECT_NE(root->_followBall.get(), before);
  // The controller keeps its own handle to the skin, which must follow the swap along with the
  // root's.
  EXPECT_EQ(root->ballController()->_followBall.get(), root->_followBall.get());
  bus.Emit(EventName::updateBall, std::string(EventName::value_OpenBall));
  frames(36);
  EXPECT_TRUE(root->isUpdateBall);
  EXPECT_LT(math::distance(root->_camera->localPosition(), Vector3{0, 1, -3}), 1e-3f);
}

TEST_F(LevelFlowTest, MenuCameraDriftsToTheBallThenBobs) {
  makeRoot(1);
  Common::Instance().isIdle = true;
  // Starts the rig 4 m to the side, so that ending within 0.1 m after 1.5 s shows it really moved.
  root->CameraRoot->setPosition(root->_playerBall->transform()->position() + Vector3{4, 0, 0});
  frames(90);
  EXPECT_LT(math::distance(root->CameraRoot->position(), root->_playerBall->transform()->position()), 0.1f);
  EXPECT_TRUE(root->isCameraIdle);  // the gentle shake runs
  frames(200);                      // ends after 3 s and starts again
  EXPECT_TRUE(root->isCameraIdle);
}

TEST_F(LevelFlowTest, MenuCameraBobsAgainAfterEachLevelStart) {
  makeRoot(1);
  Common& common = Common::Instance();
  // How far the camera rises and falls over four seconds in the menu.
  auto bob = [&] {
    common.isIdle = true;
    float low = 1e9f, high = -1e9f;
    for (int i = 0; i < 240; ++i) {
      frames(1);
      low = std::min(low, root->_camera->localPosition().y);
      high = std::max(high, root->_camera->localPosition().y);
    }
    return high - low;
  };
  EXPECT_GT(bob(), 0.05f);
  // Two rounds, as the bob must come back after every start and not just after the first one.
  for (int start = 0; start < 2; ++start) {
    EventMgr::Instance()->Emit(EventName::addLevelReset);  // stops the shake half way
    EXPECT_FALSE(root->isCameraIdle);
    root->resetCameraPos();
    EXPECT_GT(bob(), 0.05f) << "after start " << start + 1;
  }
}

}  // namespace
}  // namespace rr::test
