// The engine's audio: which back end plays, and its clock. Null (silent, timed) unless a device is opened.
#pragma once
#include <memory>

#include "engine/audio/audio_backend.hpp"
#include "engine/core/engine.hpp"

namespace rr {

class AudioSystem : public EngineSystem {
 public:
  AudioSystem();
  ~AudioSystem() override;

  AudioBackend& backend() { return *backend_; }
  // Replaces the back end (voices of the old one end). Used at start-up and by tests.
  void setBackend(std::unique_ptr<AudioBackend> backend);
  // Opens the sound device (SDL2_mixer, falling back to its dummy driver, then to null).
  void useDevice();

  // Bumped whenever the back end changes: voice ids of an older back end mean nothing.
  unsigned generation() const { return generation_; }

  void onFrameBegin() override;
  void onApplicationPause(bool paused) override;

  static AudioSystem& current();

 private:
  std::unique_ptr<AudioBackend> backend_;
  unsigned generation_ = 0;
};

}  // namespace rr
