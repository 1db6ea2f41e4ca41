// Keeps a headless run's game time in step with the sound the device has played: after each frame it
// waits until the device has taken as many seconds of sound as the game has run. With SDL's disk driver
// (SDL_AUDIODRIVER=disk) the recorded mix then has the timing of a real run, at whatever speed the
// driver's delay allows.
#pragma once
#include "engine/core/engine.hpp"

namespace rr::app {

class AudioClockPacer : public EngineSystem {
 public:
  explicit AudioClockPacer(Engine& engine) : engine_(engine) {}
  int order() const override { return 1000; }  // last in the frame
  void onFrameEnd() override;

 private:
  Engine& engine_;
  double gameSeconds_ = 0;
};

}  // namespace rr::app
