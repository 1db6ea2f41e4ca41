#include "gameplay/pickups.hpp"

#include <algorithm>

#include "engine/core/transform.hpp"
#include "engine/math/same_bits.hpp"
#include "engine/math/saturating.hpp"
#include "engine/physics/collider.hpp"
#include "engine/time/time.hpp"
#include "engine/tween/tweens.hpp"
#include "gameplay/collision_name.hpp"
#include "gameplay/game_root_ctrl.hpp"
#include "gameplay/play_services.hpp"
#include "shell/events/event_mgr.hpp"
#include "shell/events/event_name.hpp"

using rr::Vector3;

bool isPlayerCollider(const rr::Collider& other) {
  return other.gameObject() && other.gameObject()->compareTag(CollisionName::player);
}

namespace {

// The turn of one frame's spin: every pick-up spins at the same speed, so the sine and cosine are
// worked out once a frame rather than once per pick-up (the spin was most of a frame's game logic).
const rr::Quaternion& spinTurn(float degrees) {
  static float lastDegrees = 0;
  static rr::Quaternion turn = rr::math::identity();
  if (degrees != lastDegrees) {
    lastDegrees = degrees;
    turn = rr::math::angleAxis(degrees, rr::vec3::up);
  }
  return turn;
}

// About the item's own up: only its local rotation changes (its world matrix is made again when the
// picture or a query asks for it). Pick-ups placed together start alike and turn alike, so the
// rotation the one before reached from the same rotation by the same turn is taken as it is.
void spinAboutUp(rr::Transform* t, float degrees) {
  if (!t) return;
  static rr::Quaternion lastFrom{0, 0, 0, 0}, lastTurn{0, 0, 0, 0}, lastTo{1, 0, 0, 0};
  const rr::Quaternion& turn = spinTurn(degrees);
  const rr::Quaternion from = t->localRotation();
  if (rr::math::sameBits(from, lastFrom) && rr::math::sameBits(turn, lastTurn)) {
    t->setNormalizedLocalRotation(lastTo);
    return;
  }
  t->setLocalRotation(from * turn);
  lastFrom = from;
  lastTurn = turn;
  lastTo = t->localRotation();
}

// A picked-up item rides a unit above the ball while its body rises, then goes.
void followTarget(rr::Component& self, const rr::Ref<rr::Transform>& target) {
  if (rr::Transform* t = target.get()) self.transform()->setPosition(t->position() + rr::vec3::up);
}

void riseAndVanish(rr::Component& self, rr::Transform* body, MyTool::TweenList& tweens) {
  rr::GameObject* go = self.gameObject();
  // The callback runs half a second later, so it captures a Ref and checks it again instead of
  // keeping the raw pointer.
  rr::Ref<rr::GameObject> ref(go);
  // With no body there is nothing to animate and no completion callback to wait for, so the item
  // goes at once.
  if (!body) {
    rr::destroy(go);
    return;
  }
  tweens.push_back(rr::tween::moveLocal(body, Vector3{0, 1.5f, 0}, 0.5f).onComplete([ref] {
    if (rr::GameObject* g = ref.get()) rr::destroy(g);
  }));
}

}  // namespace

void Coin::describeFields(rr::FieldList<Coin>& fields) { fields.add("speed", &Coin::speed); }

void Coin::awake() { body = transform()->find("Coin"); }

void Coin::update() {
  spinAboutUp(body.get(), speed * rr::Time::deltaTime());
  if (isEat) followTarget(*this, target);
}

void Coin::onTriggerEnter(rr::Collider& other) {
  if (isEat || !isPlayerCollider(other)) return;
  // Set before anything else, because the item stays alive during its rise and a second contact
  // would otherwise pay again.
  isEat = true;
  target = other.transform();
  PlayServices& play = PlayServices::current();
  play.playSound("Pickup Coin Fane", false);
  play.showTip(TipKind::getCoin);
  // The coin has not started following the ball yet, so the particles appear one unit above the
  // pickup spot.
  EventMgr::Instance()->Emit(EventName::playGetCoinParticle, transform()->position() + rr::vec3::up);
  play.write(SaveField::Coin, rr::math::saturatingAdd(play.read(SaveField::Coin), 10));
  riseAndVanish(*this, body.get(), allTweens);
}

void Coin::onDisable() { MyTool::ClearTweenList(&allTweens); }

void Key::describeFields(rr::FieldList<Key>& fields) { fields.add("speed", &Key::speed); }

void Key::awake() {
  body = transform()->find("key");
  if (body) circle = body->find("circle");
}

void Key::update() {
  spinAboutUp(circle.get(), speed * rr::Time::deltaTime());
  if (isEat) followTarget(*this, target);
}

void Key::onTriggerEnter(rr::Collider& other) {
  if (isEat || !isPlayerCollider(other)) return;
  isEat = true;
  target = other.transform();
  PlayServices& play = PlayServices::current();
  play.playSound("Pickup Key", false);
  play.write(SaveField::Key, rr::math::saturatingAdd(play.read(SaveField::Key), 1));
  play.showTip(TipKind::getKey);
  // At most 3 keys are kept: with 3 held, the count goes to 4 and back to 3. The cap must come
  // before saveToLocal().
  play.write(SaveField::Key, std::min(play.read(SaveField::Key), 3));
  play.saveToLocal();
  if (circle) circle->setLocalRotation(rr::math::identity());
  riseAndVanish(*this, body.get(), allTweens);
}

void Key::onDisable() { MyTool::ClearTweenList(&allTweens); }

void ResetBall::init(GameRootCtrl* root, rr::GameObject* skin) {
  _gameRootCtrl = root;
  _ball = skin;
}

void ResetBall::update() {
  if (rr::GameObject* skin = _ball.get()) spinAboutUp(skin->transform(), speed * rr::Time::deltaTime());
}

void ResetBall::onTriggerEnter(rr::Collider& other) {
  if (isGet || !isPlayerCollider(other)) return;
  PlayServices& play = PlayServices::current();
  play.playSound("SpawnPoint", false);
  isGet = true;
  if (GameRootCtrl* root = _gameRootCtrl.get()) {
    // The start point is 0.6 above the holder, and its angles come from the holder's parent, or
    // are zero without one. Both are skipped if init() gave no root.
    root->_ballStartPos = transform()->position() + Vector3{0, 0.6f, 0};
    rr::Transform* marker = transform()->parent();
    root->_ballStartRot = marker ? marker->localEulerAngles() : Vector3{0, 0, 0};
  }
  play.write(SaveField::BallNum, rr::math::saturatingAdd(play.read(SaveField::BallNum), 1));
  play.showTip(TipKind::getHp);
  play.write(SaveField::BallNum, std::min(play.read(SaveField::BallNum), 5));
  play.saveToLocal();
  // Sent after the count is capped at 5 and saved, so listeners that read BallNum see the final
  // value.
  EventMgr::Instance()->Emit(EventName::updateResetBall);
  if (rr::GameObject* skin = _ball.get()) rr::destroy(skin);
}
