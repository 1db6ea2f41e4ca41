// Game time: scaled and unscaled deltas, time scale, frame count, and the fixed step.
#pragma once

namespace rr {

// The clock state of one engine, advanced by the frame loop.
struct TimeState {
  static constexpr double kMaxDelta = 0.333;  // scaled delta cap, so a long stall is not one huge step
  double fixedDelta = 0.02;
  double timeScale = 1.0;
  double deltaTime = 0;  // scaled, of the current frame
  double unscaledDeltaTime = 0;
  double time = 0;  // scaled, since start
  double unscaledTime = 0;
  double fixedTime = 0;
  long long frameCount = 0;
  bool inFixedStep = false;

  // Advances the frame clock by a measured (unscaled) frame duration.
  void beginFrame(double unscaledFrameDelta);
};

class Engine;

// Read access for game code; the values of the current engine.
class Time {
 public:
  // The two that game code asks for many times a frame are inline.
  static float deltaTime() {  // the fixed step while inside a fixed step
    const TimeState& t = state();
    return static_cast<float>(t.inFixedStep ? t.fixedDelta : t.deltaTime);
  }
  static float unscaledDeltaTime();
  static float time() {
    const TimeState& t = state();
    return static_cast<float>(t.inFixedStep ? t.fixedTime : t.time);
  }
  static float unscaledTime();
  static double timeAsDouble();
  static double unscaledTimeAsDouble();
  // Real seconds since the engine started; follows the engine's clock (the fixed frame step when
  // headless, so runs stay deterministic).
  static float realtimeSinceStartup();
  static float fixedDeltaTime();
  // True while the fixed steps run (their updates, the physics step and its contact messages).
  static bool inFixedStep();
  static float timeScale();
  // The largest time scale; a larger one (or one that is not a number) would step the world in leaps.
  static constexpr float kMaxTimeScale = 100;
  static void setTimeScale(float scale);  // clamped to 0 .. kMaxTimeScale
  static long long frameCount();

 private:
  friend class Engine;  // keeps current_ on the current engine's clock
  static TimeState& state() {
    if (!current_) noEngine();
    return *current_;
  }
  [[noreturn]] static void noEngine();
  static inline TimeState* current_ = nullptr;
};

}  // namespace rr
