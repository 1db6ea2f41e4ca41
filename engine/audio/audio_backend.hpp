// What plays sound: voices started from clips, stopped, re-levelled and polled by the audio system.
#pragma once
#include <memory>
#include <string>

#include "engine/audio/audio_clip.hpp"

namespace rr {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual std::string name() const = 0;
  // Starts a voice; returns its id (>= 0). Throws AudioError when the clip cannot be played.
  virtual int startVoice(const AudioClip& clip, bool loop, float volume) = 0;
  // Starts decoding the clip off the main thread, so that its first start does not wait for it; the
  // decoded sound is taken over on the main thread (at the next advance or start). Optional.
  virtual void prepare(const std::shared_ptr<const AudioClip>& /*clip*/) {}
  virtual void stopVoice(int voice) = 0;
  virtual void setVoiceVolume(int voice, float volume) = 0;
  virtual void setVoiceLoop(int voice, bool loop) = 0;
  // False once the voice ended, was stopped, or never existed.
  virtual bool voicePlaying(int voice) const = 0;
  virtual int playingVoiceCount() const = 0;
  // Called once a frame with the frame's unscaled seconds (the null back end's clock).
  virtual void advance(double /*seconds*/) {}
  // Seconds of sound the device has been given so far, or -1 when the back end does not know.
  virtual double secondsMixed() const { return -1; }
  // The application went to the background: devices pause their output.
  virtual void setPaused(bool /*paused*/) {}
};

// Keeps time for voices without producing sound: a clip plays for its length, a loop until stopped.
std::unique_ptr<AudioBackend> makeNullAudioBackend();
// The SDL2_mixer device; when no device opens it retries with SDL's dummy driver, and when even that
// fails it logs why and returns the null back end.
std::unique_ptr<AudioBackend> openDeviceAudioBackend();

}  // namespace rr
