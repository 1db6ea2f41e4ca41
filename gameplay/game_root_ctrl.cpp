/*
 * Runs the playing scene as a chain of three level pieces, where the start point of the next piece
 * is the goal of the current one. Waking finds the scene's parts and subscribes to the event bus,
 * starting builds pieces and ball, and after that bus events drive death, restart, win and the
 * shop's previews. The ball's start, the goal and the dead zone are derived from the pieces, so
 * updatePos has to follow each change of the chain. A win shifts the chain by one; its new last
 * link may be loaded later through pendingNext_, which the handlers that need a whole chain settle
 * first.
 */
#include "gameplay/game_root_ctrl.hpp"

#include <limits>
#include <stdexcept>

#include "engine/assets/resources.hpp"
#include "engine/assets/template.hpp"
#include "engine/core/transform.hpp"
#include "engine/input/input.hpp"
#include "engine/log/format.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/material.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/render_system.hpp"
#include "engine/time/time.hpp"
#include "engine/tween/tweens.hpp"
#include "gameplay/ball_controller.hpp"
#include "gameplay/dev_keys.hpp"
#include "gameplay/pickups.hpp"
#include "gameplay/play_services.hpp"
#include "shell/common/common.hpp"
#include "shell/config/game_config_data_base.hpp"
#include "shell/events/event_name.hpp"
#include "shell/resources/ab_page_mgr.hpp"
#include "shell/resources/level_catalog.hpp"

using rr::Vector3;
namespace m = rr::math;

namespace {

// Given to smoothDamp so that the camera's catch-up is shaped by the smoothing time alone, with no
// cap on its speed.
constexpr float kNoSpeedLimit = std::numeric_limits<float>::infinity();

// No piece gives null, which updatePos meets while the next piece is still waiting to be loaded. A
// piece that exists without the point is broken content and throws.
rr::Transform* startPointOf(rr::GameObject* piece) {
  if (!piece) return nullptr;
  rr::Transform* t = piece->transform()->find("PointRoot/StartPoint");
  if (!t) throw std::runtime_error(rr::format("level piece '{}' has no PointRoot/StartPoint", piece->name()));
  return t;
}

// Passes a null parent through as null, so callers can ask for optional parts without checking
// each link first.
rr::GameObject* childObject(rr::Transform* parent, const char* name) {
  rr::Transform* t = parent ? parent->find(name) : nullptr;
  return t ? t->gameObject() : nullptr;
}

// The result points into `data`, so it must not be kept after the event has been handled; both
// callers copy it into a string at once.
const char* markerOf(const EventData& data) {
  const std::string* s = std::get_if<std::string>(&data);
  return s ? s->c_str() : "";
}

int field(SaveField f) { return PlayServices::current().read(f); }

}  // namespace

// The root's own children win over an object of the same name elsewhere; the search by global name
// is the fallback for parts that do not sit under the root.
rr::GameObject* GameRootCtrl::findPart(const char* name) const {
  if (rr::Transform* t = transform()->find(name)) return t->gameObject();
  return rr::GameObject::find(name);
}

void GameRootCtrl::awake() {
  rr::GameObject* rig = findPart("CameraRoot");
  if (!rig) throw std::runtime_error("the game root has no CameraRoot");
  CameraRoot = rig->transform();
  if (CameraRoot->childCount() == 0) throw std::runtime_error("CameraRoot has no camera child");
  _camera = CameraRoot->child(0);
  _gameCanvas = findPart("Canvas");
  rr::GameObject* levels = findPart("LevelRoot");
  rr::GameObject* player = findPart("PlayerRoot");
  if (!levels || !player) throw std::runtime_error("the game root lacks LevelRoot or PlayerRoot");
  _levelRoot = levels->transform();
  _playerRoot = player->transform();
  _playerBall = childObject(_playerRoot.get(), "Ball_Rg");
  _deadCollider = findPart("DeadCollider");
  if (!_playerBall || !_deadCollider)
    throw std::runtime_error("the game root lacks PlayerRoot/Ball_Rg or DeadCollider");

  // Subscribed after the checks above: a root that throws for a missing part leaves no handler
  // behind on the bus.
  EventMgr& bus = *EventMgr::Instance();
  bus.AddListener(EventName::updateSkyBox, {this, &GameRootCtrl::updateSkyBox});
  bus.AddListener(EventName::updateBall, {this, &GameRootCtrl::updateBall});
  bus.AddListener(EventName::addLevelReset, {this, &GameRootCtrl::addLevelReset});
  bus.AddListener(EventName::ballDie, {this, &GameRootCtrl::ballDie});
  bus.AddListener(EventName::gameRestarte, {this, &GameRootCtrl::gameRestarte});
  bus.AddListener(EventName::gameWin, {this, &GameRootCtrl::gameWin});
  listening_ = true;

  bollConfig = GameConfigDataBase::GetConfigDatas<balls>();
  skyConfig = GameConfigDataBase::GetConfigDatas<skys>();
}

void GameRootCtrl::onDestroy() {
  // The game root lives for the whole run; a test or a reloaded scene may still end it.
  if (!listening_ || !EventMgr::HasInstance()) return;
  // Mirrors the list in awake pair by pair. A listener added there needs its line here too, or the
  // bus would keep a handler to a destroyed object.
  EventMgr& bus = *EventMgr::Instance();
  bus.RemoveListener(EventName::updateSkyBox, {this, &GameRootCtrl::updateSkyBox});
  bus.RemoveListener(EventName::updateBall, {this, &GameRootCtrl::updateBall});
  bus.RemoveListener(EventName::addLevelReset, {this, &GameRootCtrl::addLevelReset});
  bus.RemoveListener(EventName::ballDie, {this, &GameRootCtrl::ballDie});
  bus.RemoveListener(EventName::gameRestarte, {this, &GameRootCtrl::gameRestarte});
  bus.RemoveListener(EventName::gameWin, {this, &GameRootCtrl::gameWin});
  listening_ = false;
}

void GameRootCtrl::start() {
  updateSkyBox(EventName::updateSkyBox, field(SaveField::skyboxIndex));
  // The level comes before the ball, because createBall puts the ball at the start position that
  // updatePos reads from the current piece.
  createLevel();
  createBall();
  auto effect = rr::loadResource<rr::Template>("Effects/GameWin");
  if (!effect) throw std::runtime_error("the win effect Effects/GameWin is missing");
  Particle_Win = rr::instantiate(*effect, transform());
}

void GameRootCtrl::onDisable() { stopTweens(); }

void GameRootCtrl::stopTweens() {
  MyTool::ClearTweenList(&allTweens);
  // The menu's shake, if it ran, is gone without completing: the next idle moment starts another.
  isCameraIdle = false;
}

// The last designed level still counts as OutLevel: with 20 of them, an OutLevel of 20 gives 20,
// while 21 gives whatever CurLevel holds.
int GameRootCtrl::levelIndexInUse() const {
  int out = field(SaveField::OutLevel);
  return out <= LevelCatalog::LevelCount() ? out : field(SaveField::CurLevel);
}

// Throws rather than return null, so callers use the piece without a check.
rr::GameObject* GameRootCtrl::loadLevel(int n) {
  std::string name = LevelCatalog::TemplateName(n);
  rr::GameObject* piece = ABPageMgr::Instance()->LoadABPageRes<rr::Template>("level", name);
  if (!piece)
    throw std::runtime_error(rr::format("level template '{}' is missing", LevelCatalog::TemplatePath(n)));
  piece->transform()->setParent(_levelRoot.get(), false);
  return piece;
}

// Rows count from 0: with 12 skins, 11 is the last one accepted. The range is checked before the
// table is indexed, since the row comes from saved data or an event.
rr::GameObject* GameRootCtrl::loadSkin(int row, rr::Transform* parent) {
  if (row < 0 || row >= static_cast<int>(bollConfig.size()))
    throw std::runtime_error(
        rr::format("ball skin row {} is not in the balls table ({} rows)", row, bollConfig.size()));
  const std::string& name = bollConfig[row]->name;
  rr::GameObject* skin = ABPageMgr::Instance()->LoadABPageRes<rr::Template>("ball", name);
  if (!skin)
    throw std::runtime_error(rr::format("ball skin '{}{}' is missing", ABPageMgr::PageFolder("ball"), name));
  skin->transform()->setParent(parent, false);
  return skin;
}

void GameRootCtrl::loadNext(int n) {
  _nextLevel = loadLevel(n);
  // A win loads the piece after the next one's number in turn; past the last template there is none.
  std::shared_ptr<rr::Template> after;
  if (n + 1 <= LevelCatalog::TemplateCount())
    if (std::string folder = ABPageMgr::PageFolder("level"); !folder.empty())
      after = rr::loadResource<rr::Template>(folder + LevelCatalog::TemplateName(n + 1));
  // Reached with null as well, when there is no template or folder to get ready.
  afterNext_.prepare(after.get());
}

void GameRootCtrl::createLevel() {
  int n = levelIndexInUse();
  // Level 1 has no piece behind it, so _lastLevel stays empty until the first win; the code that
  // destroys it allows for that.
  if (n > 1) _lastLevel = loadLevel(n - 1);
  _curLevel = loadLevel(n);
  loadNext(n + 1);
  updatePos();
}

// Recomputes what hangs on the current and next pieces. For a start point at (0, 0, 100) facing
// +z, the ball starts at (0, 0.5, 105), five ahead and half a unit up, and the dead zone moves to
// (0, -50, 100).
void GameRootCtrl::updatePos() {
  _startObj = startPointOf(_curLevel.get());
  // Only the current piece's gate is switched to a trigger. The next piece's gate stays as loaded
  // until a win makes that piece current and this runs again.
  if (auto* gate = childObject(_startObj.get(), "GateFloor"))
    if (auto* box = gate->getComponent<rr::BoxCollider>()) box->setTrigger(true);
  // Empty while a win's next piece is pending, hence the null check on the goal in update.
  _endObj = startPointOf(_nextLevel.get());
  rr::Transform* s = _startObj.get();
  _ballStartPos = s->position() + s->forward() * 5.0f + rr::vec3::up * 0.5f;
  _ballStartRot = s->localEulerAngles();
  _deadCollider->transform()->setPosition(s->position() - Vector3{0, 50, 0});
}

BallController* GameRootCtrl::ballController() const {
  rr::GameObject* ball = _playerBall.get();
  return ball ? ball->getComponent<BallController>() : nullptr;
}

void GameRootCtrl::dropSkin() {
  rr::GameObject* old = _followBall.get();
  if (!old) return;
  old->setActive(false);  // gone from this frame's picture already, not only at the frame's end
  rr::destroy(old);
  _followBall.reset();
}

void GameRootCtrl::createBall() {
  // The menu may already have dressed the ball ("updateBall" runs before this start): one skin only.
  dropSkin();
  rr::GameObject* skin = loadSkin(field(SaveField::ballIndex), _playerRoot.get());
  _followBall = skin;
  auto* controller = _playerBall->addComponent<BallController>();
  skin->transform()->setPosition(_playerBall->transform()->position());
  controller->_followBall = skin;
  controller->_cameraRoot = CameraRoot.get();
  // Skin and controller are both in place by now, so this also moves the skin and tells the
  // controller about the reset.
  resetBallPos();
  resetCameraPos();
}

void GameRootCtrl::setBallKinematic(bool kinematic) {
  if (auto* body = _playerBall->getComponent<rr::Rigidbody>()) body->setKinematic(kinematic);
}

// Puts ball and skin back at the start and leaves the body dynamic, whatever it was before. Both
// velocities are cleared first, or the ball would leave the start with the speed it arrived with,
// and the body is kinematic while it is being moved.
void GameRootCtrl::resetBallPos() {
  auto* body = _playerBall->getComponent<rr::Rigidbody>();
  if (body) {
    body->setVelocity({0, 0, 0});
    body->setAngularVelocity({0, 0, 0});
    body->setKinematic(true);
  }
  rr::Transform* ball = _playerBall->transform();
  ball->setPosition(_ballStartPos);
  ball->setLocalEulerAngles(_ballStartRot);
  if (rr::GameObject* skin = _followBall.get()) {
    skin->transform()->setPosition(_ballStartPos);
    skin->transform()->setLocalEulerAngles(_ballStartRot);
  }
  if (body) body->setKinematic(false);
  if (BallController* controller = ballController()) controller->OnBallReset();
}

// The rig stands on the ball's start and the camera hangs from it at a fixed offset. With the ball
// at (0, 0.5, 105) and no rotation, the camera ends at (0, 3.5, 99), looking 15 degrees down.
void GameRootCtrl::resetCameraPos() {
  CameraRoot->setPosition(_ballStartPos);
  CameraRoot->setLocalEulerAngles(_ballStartRot);
  _camera->setLocalPosition(cameraStartPos);
  _camera->setLocalEulerAngles(cameraStartRot);
}

void GameRootCtrl::addLevelReset(const std::string&, const EventData&) {
  // The goal's StartStop is switched below, so a next piece still pending has to exist first.
  loadPendingNext();
  // Ends lateUpdate's menu camera, which would otherwise keep pulling the rig to the ball and
  // start a new shake after the tweens are stopped.
  Common::Instance().isIdle = false;
  stopTweens();
  auto holderTemplate = rr::loadResource<rr::Template>("Prop/Obj_ResetObj");
  if (!holderTemplate) throw std::runtime_error("the reset-ball holder Prop/Obj_ResetObj is missing");
  if (rr::Transform* resets = _curLevel ? _curLevel->transform()->find("ResetRoot") : nullptr) {
    Common& common = Common::Instance();
    // The spare balls wear what the player has on: the trial skin while a trial runs, otherwise
    // the saved one.
    int row = common.isSkinTrial ? common.curSkinTrialIndex : field(SaveField::ballIndex);
    std::vector<rr::Transform*> markers = resets->children();
    for (rr::Transform* marker : markers) {
      rr::GameObject* holder = rr::instantiate(*holderTemplate, marker);
      rr::GameObject* skin = loadSkin(row, holder->transform());
      skin->transform()->setLocalPosition({0, 1, 0});
      holder->addComponent<ResetBall>()->init(this, skin);
    }
  }
  // The start volume works only on the piece being played. The one at the goal stays off until
  // that piece is current and this handler runs for it.
  if (auto* stop = childObject(_startObj.get(), "StartStop")) stop->setActive(true);
  if (auto* stop = childObject(_endObj.get(), "StartStop")) stop->setActive(false);
}

// A death costs one spare ball if there is one. With BallNum at 1 it drops to 0 and the ball
// starts again; the next death finds 0, ends the game and shows the losing screen, leaving the
// ball where it is.
void GameRootCtrl::ballDie(const std::string&, const EventData&) {
  PlayServices& play = PlayServices::current();
  int spare = play.read(SaveField::BallNum);
  if (spare <= 0) {
    Common::Instance().isGame = false;
    resetCameraPos();
    play.showScreen("UI_GameLose");
    return;
  }
  // Written and saved before the event goes out, so listeners hear of the reset after the new
  // count is stored.
  play.write(SaveField::BallNum, spare - 1);
  play.saveToLocal();
  EventMgr::Instance()->Emit(EventName::updateResetBall);
  resetBallPos();
  resetCameraPos();
  Common::Instance().isGame = true;
}

void GameRootCtrl::loadPendingNext() {
  if (pendingNext_ == 0) return;
  int n = pendingNext_;
  // Cleared before the load: if loading throws, the next update does not try the same piece again.
  // Piece numbers start at 1, which leaves 0 free to mean that nothing waits.
  pendingNext_ = 0;
  loadNext(n);
  // The goal was left empty when the load was put off; this fills it in.
  updatePos();
}

void GameRootCtrl::gameWin(const std::string&, const EventData&) {
  // Both the effect's place and the shift of the chain need the next piece, so one still pending
  // from an earlier win is loaded now.
  loadPendingNext();
  Common& common = Common::Instance();
  PlayServices& play = PlayServices::current();
  common.isGame = false;
  if (rr::GameObject* effect = Particle_Win.get()) {
    // _endObj is still the goal just reached; updatePos further down moves it one piece on.
    effect->transform()->setPosition(_endObj->position() + rr::vec3::up * 2.0f);
    if (effect->transform()->childCount() > 0)
      if (auto* particles = effect->transform()->child(0)->gameObject()->getComponent<rr::ParticleSystem>())
        particles->play();
  }
  // Keeps physics from moving the ball during the flight. The flight's end makes the body dynamic
  // again, and so does LoopLevel.
  setBallKinematic(true);

  int out = play.read(SaveField::OutLevel), cur = play.read(SaveField::CurLevel);
  int n = out;
  // Past the designed levels, CurLevel leads. With 20 levels: OutLevel 20 means the last one was
  // just won, so the loop starts; 21 with CurLevel 7 goes on from 7 and stores 8; 21 with CurLevel
  // 20 draws a new stretch.
  if (out >= LevelCatalog::LevelCount()) {
    if (out == LevelCatalog::LevelCount() || cur >= LevelCatalog::LevelCount()) {
      LoopLevel();
      return;
    }
    n = cur;
    play.write(SaveField::CurLevel, cur + 1);
  }
  // Here n is the level just won. For n = 3, piece 2 is destroyed, 3 becomes the last, 4 the
  // current, and 5 is loaded as the next.
  if (rr::GameObject* last = _lastLevel.get()) rr::destroy(last);
  _lastLevel = _curLevel;
  _curLevel = _nextLevel;
  // Emptied because a deferred load leaves it unset for a while: still pointing at the current
  // piece, it would make updatePos take that piece's own start for the goal.
  _nextLevel.reset();
  // The goal's contact message comes inside the physics step: the piece (a millisecond to build, and
  // its collision meshes start building on the worker when it loads) waits for this frame's update,
  // so the step stays short and the piece still shows from this frame on.
  if (rr::Time::inFixedStep())
    pendingNext_ = n + 2;
  else
    loadNext(n + 2);
  _Camerapoint = _curLevel->transform()->find("PointRoot/CameraPoint");
  if (!_Camerapoint)
    throw std::runtime_error(rr::format("level piece '{}' has no PointRoot/CameraPoint", _curLevel->name()));
  // Has to come before the flight, which aims at the new _ballStartPos.
  updatePos();
  flyToNextStart();
}

void GameRootCtrl::flyToNextStart() {
  rr::Transform* rig = CameraRoot.get();
  rr::Transform* ball = _playerBall->transform();
  rr::Ref<rr::Transform> point = _Camerapoint;
  allTweens.push_back(rr::tween::move(rig, point->position(), 1.5f));
  // The callbacks run long after this method returns. They hold a Ref instead of `this` and do
  // nothing once the root is gone.
  rr::Ref<GameRootCtrl> self(this);
  allTweens.push_back(
      rr::tween::move(ball, _ballStartPos, 1.5f)
          .onUpdate([self, point] {
            GameRootCtrl* root = self.get();
            if (!root || !point) return;
            float dt = rr::Time::deltaTime();
            rr::Transform* r = root->CameraRoot.get();
            // Closes a share of the remaining angle each frame, about 8 percent at 60 frames a
            // second. The clamp makes a frame longer than 0.2 s land on the target instead of
            // turning past it.
            r->setRotation(m::lerp(r->rotation(), point->rotation(), m::clamp(5 * dt, 0, 1)));
            rr::Transform* skin = root->_followBall ? root->_followBall->transform() : nullptr;
            if (skin) skin->setRotation(r->rotation());
            rr::Transform* cam = root->_camera.get();
            cam->setLocalPosition(m::lerp(cam->localPosition(), cameraStartPos, m::clamp(3 * dt, 0, 1)));
            // The run left the camera looking down at the ball at the goal; it comes back to the menu's
            // gaze on the way, or the next piece's start gate would show along the menu's bottom edge.
            cam->setLocalRotation(
                m::slerp(cam->localRotation(), m::euler(cameraStartRot), m::clamp(3 * dt, 0, 1)));
            // The skin is a sibling of the ball under PlayerRoot, not its child, so it has to be
            // carried along by hand.
            if (skin) skin->setPosition(root->_playerBall->transform()->position());
          })
          .onComplete([self] {
            GameRootCtrl* root = self.get();
            if (!root) return;
            // At rest as at the first start: the menu behind the win screen looks the same after every win.
            root->resetCameraPos();
            PlayServices& play = PlayServices::current();
            // Where the chest screen is not shipped, three keys wait for it and the win is paid as usual.
            bool chest = play.read(SaveField::Key) >= 3 && play.hasScreen("UI_OpenBox");
            play.showScreen(chest ? "UI_OpenBox" : "UI_GameWin");
            root->setBallKinematic(false);
          }));
}

// Replaces the whole chain with a random stretch of known levels. There is no flight: ball and
// camera are set at the new start at once and the win screen follows.
void GameRootCtrl::LoopLevel() {
  pendingNext_ = 0;  // every piece is replaced
  for (rr::Ref<rr::GameObject>* piece : {&_lastLevel, &_curLevel, &_nextLevel}) {
    if (rr::GameObject* go = piece->get()) rr::destroy(go);
    piece->reset();
  }
  PlayServices& play = PlayServices::current();
  // Both ends are included. A draw of 7 loads pieces 6, 7 and 8 and gets 9 ready. Across all draws
  // pieces 4 to 10 must exist, since loadLevel throws for a missing one.
  int cur = std::uniform_int_distribution<int>(5, 9)(random_);
  play.write(SaveField::CurLevel, cur);
  _lastLevel = loadLevel(cur - 1);
  _curLevel = loadLevel(cur);
  loadNext(cur + 1);
  updatePos();
  resetBallPos();
  resetCameraPos();
  setBallKinematic(false);
  play.showScreen("UI_GameWin");
}

// Only the current piece is built anew, which undoes whatever happened to it during play; its
// neighbours stay.
void GameRootCtrl::gameRestarte(const std::string&, const EventData&) {
  loadPendingNext();
  if (rr::GameObject* cur = _curLevel.get()) rr::destroy(cur);
  _curLevel = loadLevel(levelIndexInUse());
  isCameraIdle = false;
  // _startObj pointed into the destroyed piece, so it must be found again before ball and camera
  // are reset from it.
  updatePos();
  resetBallPos();
  resetCameraPos();
}

void GameRootCtrl::update() {
  loadPendingNext();
  Common& common = Common::Instance();
  float dt = rr::Time::deltaTime();
  if (common.isGame && _startObj && _endObj) {
    // Progress compares squared distances, so it does not grow evenly. On a 100 m stretch, a ball
    // 50 m from the goal reports (10000 - 2500) / 10000 = 0.75. A ball farther from the goal than
    // the start is reports a negative value, and a stretch of no length counts as done.
    Vector3 s = _startObj->position(), e = _endObj->position(), b = _playerBall->transform()->position();
    float whole = m::sqrMagnitude(s - e);
    float progress = whole > 0 ? (whole - m::sqrMagnitude(b - e)) / whole : 1.0f;
    static const std::string kProgress = EventName::updateGameProgress;  // built once, sent every frame
    EventMgr::Instance()->Emit(kProgress, progress);
  }
  if (!common.isGame) {
    // The flags rise when a preview's opening turn has finished. From then on the rig takes 72
    // seconds for a full circle, the skin 18.
    if (isUpdateSky) CameraRoot->rotate(rr::vec3::up, 5 * dt, rr::Space::World);
    if (isUpdateBall && _followBall)
      _followBall->transform()->rotate(rr::vec3::up, 20 * dt, rr::Space::World);
  }
  if (DevKeys::enabled && rr::Input::getKeyDown("space") && _endObj)
    _playerBall->transform()->setPosition(_endObj->position());
}

// Menu camera, in two phases: glide to the ball, then, once within 0.1 of it, sway gently up and
// down.
void GameRootCtrl::lateUpdate() {
  Common& common = Common::Instance();
  if (common.isGame || !common.isIdle) return;
  rr::Transform* rig = CameraRoot.get();
  Vector3 ball = _playerBall->transform()->position();
  // `velocity` is smoothDamp's memory from frame to frame; a local variable in its place would
  // restart the glide each time.
  if (m::distance(rig->position(), ball) >= 0.1f) {
    rig->setPosition(
        m::smoothDamp(rig->position(), ball, velocity, 0.1f, kNoSpeedLimit, rr::Time::deltaTime()));
  } else if (!isCameraIdle) {
    // A latch that allows one shake at a time. The shake's end clears it, so the next idle frame
    // starts another.
    isCameraIdle = true;
    rr::ShakeOptions shake;
    shake.strength = {0, 0.2f, 0};
    shake.vibrato = 0;
    shake.randomness = 0;
    shake.snapping = false;
    shake.fadeOut = true;
    rr::Ref<GameRootCtrl> self(this);
    allTweens.push_back(rr::tween::shakePosition(_camera.get(), 3, shake).onComplete([self] {
      if (GameRootCtrl* root = self.get()) root->isCameraIdle = false;
    }));
  }
}

// Moves the camera and turns the rig together. `flag` is set only if the turn completes;
// stopTweens kills it without that. It must point to a member of this object, because the callback
// checks just that the object still lives before writing.
void GameRootCtrl::previewTurn(const Vector3& cameraLocal, const Vector3& rigAngles, float seconds,
                               bool* flag) {
  allTweens.push_back(rr::tween::moveLocal(_camera.get(), cameraLocal, seconds));
  rr::Tween turn = rr::tween::rotate(CameraRoot.get(), rigAngles, seconds);
  if (flag) {
    rr::Ref<GameRootCtrl> self(this);
    turn.onComplete([self, flag] {
      if (self) *flag = true;
    });
  }
  allTweens.push_back(turn);
}

void GameRootCtrl::showStartArch(bool shown) {
  if (rr::Transform* arch = _startObj ? _startObj->find("Arch") : nullptr)
    arch->gameObject()->setActive(shown);
}

// The payload decides: a number picks a row of the sky table, a marker string opens or closes the
// sky preview.
void GameRootCtrl::updateSkyBox(const std::string&, const EventData& data) {
  if (const int* index = std::get_if<int>(&data)) {
    if (*index < 0 || *index >= static_cast<int>(skyConfig.size()))
      throw std::runtime_error(
          rr::format("sky row {} is not in the skys table ({} rows)", *index, skyConfig.size()));
    auto sky = ABPageMgr::Instance()->LoadABPageRes<rr::Material>("skybox", skyConfig[*index]->name);
    if (!sky)
      throw std::runtime_error(rr::format("sky material 'SkyBox/{}' is missing", skyConfig[*index]->name));
    rr::RenderSettings::setSkybox(sky);
    return;
  }
  std::string marker = markerOf(data);
  if (marker == EventName::value_OpenSky) {
    stopTweens();
    showStartArch(false);
    // The camera backs off while the rig turns 70 degrees from the start's heading: a start yaw of
    // 90 goes to 160.
    previewTurn(cameraSkyBoxPos, cameraBallRot + _ballStartRot, 0.5f, &isUpdateSky);
  } else if (marker == EventName::value_CloseSky) {
    // Dropped before the way back, or update would go on turning the rig against the tween.
    isUpdateSky = false;
    showStartArch(true);
    previewTurn(cameraStartPos, _ballStartRot, 0.7f, nullptr);
  }
}

// Takes the same two kinds of payload as updateSkyBox: a row number changes the skin, a marker
// opens or closes the ball preview.
void GameRootCtrl::updateBall(const std::string&, const EventData& data) {
  if (const int* index = std::get_if<int>(&data)) {
    dropSkin();
    rr::GameObject* skin = loadSkin(*index, _playerRoot.get());
    skin->transform()->setPosition(_playerBall->transform()->position());
    _followBall = skin;
    // Before start has run there is no controller yet; createBall then hands it the skin itself.
    if (BallController* controller = ballController()) controller->_followBall = skin;
    return;
  }
  std::string marker = markerOf(data);
  if (marker == EventName::value_OpenBall) {
    stopTweens();
    showStartArch(false);
    previewTurn({0, 1, -3}, _ballStartRot + Vector3{0, 110, 0}, 0.5f, &isUpdateBall);
  } else if (marker == EventName::value_CloseBall) {
    isUpdateBall = false;
    showStartArch(true);
    // Undoes the preview's spinning in one step, while the camera takes 0.7 s to return.
    if (_followBall) _followBall->transform()->setLocalEulerAngles(_ballStartRot);
    previewTurn(cameraStartPos, _ballStartRot, 0.7f, nullptr);
  }
}
