// A sound source on a scene object: a clip played once or looped, with volume and mute, plus one-shots.
#pragma once
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/core/component.hpp"
#include "engine/core/fields.hpp"

namespace rr {

class AudioBackend;

class AudioSource : public Component {
 public:
  static void describeFields(FieldList<AudioSource>& fields);

  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  // A new clip takes effect at the next play(); what plays now goes on.
  void setClip(std::shared_ptr<AudioClip> clip) { clip_ = std::move(clip); }
  bool loop() const { return loop_; }
  void setLoop(bool loop);
  float volume() const { return volume_; }
  void setVolume(float volume);  // clamped to 0..1
  // A muted source keeps playing (and keeps its channel busy) without being heard.
  bool mute() const { return mute_; }
  void setMute(bool mute);
  bool playOnAwake() const { return playOnAwake_; }
  void setPlayOnAwake(bool play) { playOnAwake_ = play; }

  // (Re)starts the clip from its beginning. Throws AudioError when the back end cannot play it.
  // Does nothing, with a warning, while the source is disabled or its object inactive.
  void play();
  // Plays `clip` once on top of whatever plays, at volume x `volumeScale`.
  void playOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1);
  // Stops the clip and every one-shot.
  void stop();
  // The clip or a one-shot is still sounding.
  bool isPlaying() const;

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  struct Voice {
    int id;
    float scale;
  };
  bool voicesValid() const;
  // The back end to start voices on, after forgetting voices of a replaced one; null (with a warning)
  // while the source may not play.
  AudioBackend* readyToPlay();
  float heardVolume(float scale) const { return mute_ ? 0.0f : volume_ * scale; }
  void refreshVolumes();

  std::shared_ptr<AudioClip> clip_;
  bool loop_ = false;
  float volume_ = 1;
  bool mute_ = false;
  bool playOnAwake_ = false;
  int mainVoice_ = -1;
  std::vector<Voice> oneShots_;
  unsigned generation_ = 0;  // of the back end the voices belong to
};

}  // namespace rr
