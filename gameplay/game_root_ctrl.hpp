// The playing scene: three chained level pieces, the ball and its skin, start, death, win, restart
// and the level loop, progress reports, and the camera while no level is played.
#pragma once
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/random_seed.hpp"
#include "gameplay/course_ahead.hpp"
#include "shell/config/config_rows.hpp"
#include "shell/events/event_mgr.hpp"
#include "toolkit/my_tool.hpp"

class BallController;

class GameRootCtrl : public rr::Component {
 public:
  rr::Ref<rr::Transform> CameraRoot;
  rr::Ref<rr::Transform> _camera;
  rr::Ref<rr::GameObject> _gameCanvas;
  rr::Ref<rr::Transform> _levelRoot;
  rr::Ref<rr::Transform> _playerRoot;
  rr::Ref<rr::GameObject> _playerBall;
  rr::Ref<rr::GameObject> _followBall;
  rr::Ref<rr::GameObject> _deadCollider;
  rr::Ref<rr::GameObject> _lastLevel, _curLevel, _nextLevel;
  rr::Ref<rr::Transform> _startObj;  // start point of the current piece
  rr::Ref<rr::Transform> _endObj;    // start point of the next piece: the current level's goal
  rr::Ref<rr::Transform> _Camerapoint;
  rr::Ref<rr::GameObject> Particle_Win;

  rr::Vector3 _ballStartPos{0, 0, 0};
  rr::Vector3 _ballStartRot{0, 0, 0};
  bool isUpdateSky = false;
  bool isUpdateBall = false;
  bool isCameraIdle = false;

  static constexpr rr::Vector3 cameraStartPos{0, 3, -6};
  static constexpr rr::Vector3 cameraStartRot{15, 0, 0};
  static constexpr rr::Vector3 cameraSkyBoxPos{0, 8, -16};
  static constexpr rr::Vector3 cameraBallRot{0, 70, 0};

  std::vector<std::shared_ptr<balls>> bollConfig;
  std::vector<std::shared_ptr<skys>> skyConfig;
  MyTool::TweenList allTweens;
  rr::Vector3 velocity{0, 0, 0};

  void awake() override;
  void start() override;
  void update() override;
  void lateUpdate() override;
  void onDisable() override;
  void onDestroy() override;

  void createLevel();
  void updatePos();
  void createBall();
  // Hides and destroys the visible skin, if any.
  void dropSkin();
  void resetBallPos();
  void resetCameraPos();
  void LoopLevel();
  // OutLevel while it is a designed level, else CurLevel.
  int levelIndexInUse() const;

  void updateSkyBox(const std::string& name, const EventData& data);
  void updateBall(const std::string& name, const EventData& data);
  void addLevelReset(const std::string& name, const EventData& data);
  void ballDie(const std::string& name, const EventData& data);
  void gameRestarte(const std::string& name, const EventData& data);
  void gameWin(const std::string& name, const EventData& data);

  BallController* ballController() const;
  // Seeds the draw of LoopLevel (tests and reproducible bot runs).
  void seedLoop(unsigned seed) { random_.seed(seed); }

 private:
  rr::GameObject* loadLevel(int n);
  // Loads piece n as the next one and gets the course of the piece after it ready.
  void loadNext(int n);
  rr::GameObject* loadSkin(int row, rr::Transform* parent);
  rr::GameObject* findPart(const char* name) const;
  void setBallKinematic(bool kinematic);
  // Kills every tween this object started, without completing them.
  void stopTweens();
  void flyToNextStart();
  // Loads the next piece a win met inside a physics step left for later, if any.
  void loadPendingNext();
  void previewTurn(const rr::Vector3& cameraLocal, const rr::Vector3& rigAngles, float seconds, bool* flag);
  // The start arch over the ball: the shop's previews look at the ball from beside and above, where the
  // arch's post would stand at the edge of the view, so it is hidden while they show.
  void showStartArch(bool shown);

  std::mt19937 random_{rr::randomSeed()};
  bool listening_ = false;
  int pendingNext_ = 0;  // the level number of the piece to load after the step, or 0
  // The piece after the next one: the next win loads it (unless it loops), so its collision meshes
  // build during the level instead of holding up the step after that win.
  CourseAhead afterNext_;
};
