// Sound sources.
#include "engine/audio/audio_source.hpp"

#include <algorithm>

#include "engine/audio/audio_system.hpp"
#include "engine/core/game_object.hpp"
#include "engine/log/format.hpp"
#include "engine/log/log.hpp"

namespace rr {

// Volume is read through its setter, so template values are clamped like those set from code; the
// other fields are written directly.
void AudioSource::describeFields(FieldList<AudioSource>& fields) {
  fields.add("clip", &AudioSource::clip_)
      .add("loop", &AudioSource::loop_)
      .custom("volume",
              [](AudioSource& s, const Json& j, FieldReader&) { s.setVolume(FieldReader::readFloat(j)); })
      .add("mute", &AudioSource::mute_)
      .add("playOnAwake", &AudioSource::playOnAwake_);
}

// Voice ids count only while the source's generation equals the audio system's. A fresh source may
// match at 0, which does no harm because it holds no voices yet.
bool AudioSource::voicesValid() const { return generation_ == AudioSystem::current().generation(); }

void AudioSource::setLoop(bool loop) {
  loop_ = loop;
  if (mainVoice_ >= 0 && voicesValid()) AudioSystem::current().backend().setVoiceLoop(mainVoice_, loop);
}

void AudioSource::setVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  refreshVolumes();
}

void AudioSource::setMute(bool mute) {
  mute_ = mute;
  refreshVolumes();
}

void AudioSource::refreshVolumes() {
  // The engine check comes first because voicesValid() reaches the audio system through the
  // engine.
  if (!Engine::exists() || !voicesValid()) return;
  AudioBackend& backend = AudioSystem::current().backend();
  if (mainVoice_ >= 0) backend.setVoiceVolume(mainVoice_, heardVolume(1));
  // Each one-shot keeps its own scale, so a change of source volume preserves the balance: volume
  // 0.5 with scale 0.4 is heard at 0.2.
  for (const Voice& v : oneShots_) backend.setVoiceVolume(v.id, heardVolume(v.scale));
}

AudioBackend* AudioSource::readyToPlay() {
  if (!isActiveAndEnabled()) {
    log::warn(format("cannot play a disabled audio source ({})", gameObject() ? gameObject()->path() : "?"));
    return nullptr;
  }
  AudioSystem& audio = AudioSystem::current();
  // A new back end numbers its voices from 0 again, so an old id could address another source's
  // voice. The old ids are dropped before the new generation is adopted.
  if (!voicesValid()) {
    mainVoice_ = -1;
    oneShots_.clear();
    generation_ = audio.generation();
  }
  return &audio.backend();
}

void AudioSource::play() {
  AudioBackend* backend = readyToPlay();
  if (!backend) return;
  if (mainVoice_ >= 0) {
    backend->stopVoice(mainVoice_);
    // Cleared before the start below, which may throw or be skipped for lack of a clip; the source
    // then holds no stopped voice.
    mainVoice_ = -1;
  }
  if (clip_) mainVoice_ = backend->startVoice(*clip_, loop_, heardVolume(1));
}

void AudioSource::playOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
  if (!clip) return;
  AudioBackend* backend = readyToPlay();
  if (!backend) return;
  // Finished one-shots are removed only here and in the full resets, which keeps the list from
  // growing with each shot.
  std::erase_if(oneShots_, [&](const Voice& v) { return !backend->voicePlaying(v.id); });
  float scale = std::max(0.0f, volumeScale);
  oneShots_.push_back({backend->startVoice(*clip, false, heardVolume(scale)), scale});
}

void AudioSource::stop() {
  // During shutdown the engine may already be gone; the ids are then just forgotten. A second
  // call, as when disabling is followed by destruction, finds nothing left to stop.
  if (Engine::exists() && voicesValid()) {
    AudioBackend& backend = AudioSystem::current().backend();
    if (mainVoice_ >= 0) backend.stopVoice(mainVoice_);
    for (const Voice& v : oneShots_) backend.stopVoice(v.id);
  }
  mainVoice_ = -1;
  oneShots_.clear();
}

bool AudioSource::isPlaying() const {
  if (!voicesValid()) return false;
  const AudioBackend& backend = AudioSystem::current().backend();
  if (mainVoice_ >= 0 && backend.voicePlaying(mainVoice_)) return true;
  return std::any_of(oneShots_.begin(), oneShots_.end(),
                     [&](const Voice& v) { return backend.voicePlaying(v.id); });
}

void AudioSource::onEnable() {
  if (playOnAwake_ && clip_) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::onDestroy() { stop(); }

}  // namespace rr
