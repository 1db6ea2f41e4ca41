// What the ball picks up on the course: coins, keys and spare reset balls.
#pragma once
#include "engine/core/component.hpp"
#include "engine/core/fields.hpp"
#include "toolkit/my_tool.hpp"

class GameRootCtrl;

// True for the ball's collider.
bool isPlayerCollider(const rr::Collider& other);

class Coin : public rr::Component {
 public:
  static void describeFields(rr::FieldList<Coin>& fields);

  bool isEat = false;
  rr::Ref<rr::Transform> body;    // child "Coin"
  rr::Ref<rr::Transform> target;  // what it follows once picked up
  float speed = 300;              // degrees per second of its spin
  MyTool::TweenList allTweens;

  void awake() override;
  void update() override;
  void onTriggerEnter(rr::Collider& other) override;
  void onDisable() override;
};

class Key : public rr::Component {
 public:
  static void describeFields(rr::FieldList<Key>& fields);

  bool isEat = false;
  rr::Ref<rr::Transform> body;    // child "key"
  rr::Ref<rr::Transform> circle;  // the body's child "circle"
  rr::Ref<rr::Transform> target;
  float speed = 300;
  MyTool::TweenList allTweens;

  void awake() override;
  void update() override;
  void onTriggerEnter(rr::Collider& other) override;
  void onDisable() override;
};

// Added by the game root to each reset-ball holder at the start of play.
class ResetBall : public rr::Component {
 public:
  rr::Ref<GameRootCtrl> _gameRootCtrl;
  rr::Ref<rr::GameObject> _ball;  // the skin shown on the holder
  float speed = 300;
  bool isGet = false;

  void init(GameRootCtrl* root, rr::GameObject* skin);
  void update() override;
  void onTriggerEnter(rr::Collider& other) override;
};
