/*
 * Sets up a playable scene for each test and stands in for the services around it. The constructor
 * starts an engine on the data folder, resets the shared state and installs the recording
 * services; makeRoot() then writes the progress, which must precede the controller's start, and
 * runs one frame. Tests read the recorded calls through play, and dropRoot() clears the scene for
 * another makeRoot().
 */
#include "tests/gameplay/play_fixture.hpp"

#include "engine/assets/template.hpp"
#include "engine/audio/register_audio_types.hpp"
#include "engine/log/log.hpp"
#include "engine/physics/register_physics_types.hpp"
#include "engine/render/register_render_types.hpp"
#include "engine/tween/tweens.hpp"
#include "engine/ui/register_ui_types.hpp"
#include "gameplay/ball_controller.hpp"
#include "gameplay/game_root_ctrl.hpp"
#include "gameplay/register_gameplay_types.hpp"
#include "shell/common/common.hpp"

namespace rr::test {

// Channels run from 0 to 7 and repeat, so the ninth sound gets channel 0 again.
int RecordingPlayServices::playSound(const std::string& name, bool) {
  sounds.push_back(name);
  return nextChannel++ % 8;
}

void RecordingPlayServices::payWinReward() {
  write(SaveField::OutLevel, read(SaveField::OutLevel) + 1);
  write(SaveField::Coin, read(SaveField::Coin) + 50);
  saveToLocal();
}

void RecordingPlayServices::showBeforeGameOverAd(std::function<void()> closed) {
  if (holdPopUp)
    openPopUps.push_back(std::move(closed));
  else if (closed)
    closed();
}

void RecordingPlayServices::closePopUp() {
  // The list is emptied before the callbacks run, so a pop-up opened by one of them waits for the
  // next closePopUp().
  auto waiting = std::move(openPopUps);
  openPopUps.clear();
  for (auto& f : waiting) f();
}

namespace {
// Runs while the engine member is being initialized, so the types are registered before the engine
// exists.
EngineOptions dataOptions() {
  log::setConsoleEnabled(false);
  registerUiTypes();
  registerRenderTypes();
  registerAudioTypes();
  registerPhysicsTypes();
  registerGameplayTypes();
  EngineOptions o;
  o.dataRoot = std::string(RR_SOURCE_DIR) + "/data";
  return o;
}
}  // namespace

PlayTest::PlayTest() : engine(dataOptions()) {
  Common::ResetState();
  auto services = std::make_unique<RecordingPlayServices>();
  // install() takes ownership; play only borrows the object.
  play = services.get();
  PlayServices::install(std::move(services));
}

PlayTest::~PlayTest() { PlayServices::install(nullptr); }

GameRootCtrl& PlayTest::makeRoot(int outLevel, int curLevel) {
  play->write(SaveField::OutLevel, outLevel);
  play->write(SaveField::CurLevel, curLevel);
  auto t = loadResource<Template>("GameRoot");
  EXPECT_TRUE(t);
  GameObject* go = instantiate(*t);
  root = go->addComponent<GameRootCtrl>();
  // Seeded before the first frame, so the controller's start already draws from the fixed
  // sequence.
  root->seedLoop(7);
  engine.runFrames(1);
  return *root;
}

BallController& PlayTest::ball() { return *root->ballController(); }

void PlayTest::dropRoot() {
  Common::Instance().isGame = false;
  // The pieces are taken before the root goes: destroying its object frees the controller too.
  const Ref<GameObject> pieces[] = {root->_lastLevel, root->_curLevel, root->_nextLevel};
  destroyImmediate(root->gameObject());
  // A Ref is empty if its piece never existed or went with the root.
  for (const Ref<GameObject>& piece : pieces)
    if (GameObject* go = piece.get()) destroyImmediate(go);
  root = nullptr;
  engine.runFrames(1);
}

int pieceNumber(const Ref<GameObject>& piece) {
  if (!piece) return -1;
  const std::string& n = piece->name();
  // rfind with position 0 matches only at the beginning of the name.
  if (n.rfind("Level", 0) != 0) return -1;
  return std::stoi(n.substr(5));
}

}  // namespace rr::test
