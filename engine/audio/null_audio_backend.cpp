// The headless back end: voices run on the frame clock for their clip's length.
#include <map>

#include "engine/audio/audio_backend.hpp"

namespace rr {
namespace {

// A voice counts as playing exactly while it has an entry in the map: stopping or running out
// erases it, and calls with an unknown id do nothing.
class NullAudioBackend final : public AudioBackend {
 public:
  std::string name() const override { return "null"; }

  int startVoice(const AudioClip& clip, bool loop, float volume) override {
    int id = nextId_++;
    voices_[id] = Voice{clip.length(), 0.0, loop, volume};
    return id;
  }
  void stopVoice(int voice) override { voices_.erase(voice); }
  void setVoiceVolume(int voice, float volume) override {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.volume = volume;
  }
  void setVoiceLoop(int voice, bool loop) override {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.loop = loop;
  }
  bool voicePlaying(int voice) const override { return voices_.count(voice) != 0; }
  int playingVoiceCount() const override { return static_cast<int>(voices_.size()); }

  void advance(double seconds) override {
    if (paused_ || seconds <= 0) return;
    for (auto it = voices_.begin(); it != voices_.end();) {
      Voice& v = it->second;
      v.elapsed += seconds;
      // The tolerance absorbs rounding in summed frame times: ten steps of 0.1 add up to slightly
      // less than 1.0, yet a one-second clip ends on the tenth. An empty clip is dropped even when
      // looping, which also keeps the division below from dividing by zero.
      if (v.length <= 0 || (!v.loop && v.elapsed >= v.length - 1e-9)) {
        it = voices_.erase(it);
        continue;
      }
      if (v.loop && v.elapsed >= v.length)
        v.elapsed -= v.length * static_cast<long long>(v.elapsed / v.length);
      ++it;
    }
  }
  void setPaused(bool paused) override { paused_ = paused; }

 private:
  struct Voice {
    double length;
    double elapsed;
    bool loop;
    float volume;
  };
  std::map<int, Voice> voices_;
  int nextId_ = 0;
  bool paused_ = false;
};

}  // namespace

std::unique_ptr<AudioBackend> makeNullAudioBackend() { return std::make_unique<NullAudioBackend>(); }

}  // namespace rr
