// Session state shared by screens and gameplay, and a few helpers.
#pragma once
#include <ctime>
#include <string>
#include <string_view>

#include "engine/core/transform.hpp"
#include "engine/math/math.hpp"
#include "shell/framework/singleton.hpp"

// Every session flag of Common with its initial value: a new session is `state = {}`.
struct CommonState {
  bool isCameraRun = false;
  bool isGame = false;
  bool isIdle = false;
  bool isNewProperty = false;
  int maxLevelNum = 50;
  bool isSkinTrial = false;
  int skinTrialNum = 0;
  int skinTrialParameter = 4;
  int curSkinTrialIndex = 0;
  float ForceMaxSpeed = 10;
  rr::Vector2 speed{0, 0};
};

// The flags are read and written as members of the one instance (`Common::Instance().isGame`), which
// lives until the program ends.
class Common : public Singleton<Common>, public CommonState {
 public:
  // Every flag back to its initial value (tests and a new run of the start scene); references to the
  // instance stay valid.
  static void ResetState() { Instance().state() = {}; }
  CommonState& state() { return *this; }

  // Same local calendar day (the time of day is ignored).
  static bool IsOneDay(std::time_t t1, std::time_t t2);
  // "(1.5, 2, -3)" -> (1.5, 2, -3), each part by the invariant number rules (engine/text); throws
  // std::invalid_argument for fewer than three parts or one that is not a number, naming it.
  static rr::Vector3 StChangeV3(std::string_view name);
  static void UILookAt(rr::Transform& transform, const rr::Vector3& dir, const rr::Vector3& lookAxis);
  // Unsigned angle from world forward to the direction towards `target`, negative to the left.
  static float GetTargetAngle(const rr::Transform& target, const rr::Transform& transform);
  // True when the UTF-8 text holds a character from U+4E00 to U+9FA5.
  static bool HasChinese(std::string_view str);
};
