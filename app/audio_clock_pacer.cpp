#include "app/audio_clock_pacer.hpp"

#include <chrono>
#include <thread>

#include "engine/audio/audio_system.hpp"

namespace rr::app {

void AudioClockPacer::onFrameEnd() {
  gameSeconds_ += engine_.time().unscaledDeltaTime;
  AudioBackend& device = engine_.system<AudioSystem>().backend();
  // A device that stops taking sound (or never says) does not hold the game for more than 2 s.
  for (int waited = 0; waited < 2000; ++waited) {
    double played = device.secondsMixed();
    if (played < 0 || played >= gameSeconds_) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

}  // namespace rr::app
