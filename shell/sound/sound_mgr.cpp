// Effects never cut each other off: a request finds a free channel or is refused.
#include "shell/sound/sound_mgr.hpp"

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/log/format.hpp"
#include "shell/common/debugger.hpp"
#include "shell/resources/res_mgr.hpp"
#include "shell/save/game_local_mgr.hpp"

// Gives the game one music source and a fixed bank of effect sources on this object, then loads
// clips by name and starts, stops and mutes them there. awake must run before the other calls,
// since it creates the sources they use. play_sound searches for an idle channel and play_one_shot
// takes the next in turn, both drawing on the same bank; the number they return is what stop_sound
// and change_soundvolume take. The saved switches mean "audible", so each is negated on its way to
// setMute.
void SoundMgr::awake() {
  SingletonMono<SoundMgr>::awake();
  GameLocalMgr& save = GameLocalMgr::Instance();
  music = gameObject()->addComponent<rr::AudioSource>();
  music->setMute(!save.isMusic());
  music_muted = save.isMusic();
  for (auto& source : sounds) {
    source = gameObject()->addComponent<rr::AudioSource>();
    source->setMute(!save.isSound());
  }
  sound_muted = save.isSound();
}

// An exception while reading becomes a logged error and null, so callers need only test for null.
std::shared_ptr<rr::AudioClip> SoundMgr::loadClip(const std::string& url) {
  try {
    return ResMgr::Instance()->GetAssetCache<rr::AudioClip>("AudioClip/" + url);
  } catch (const std::exception& e) {
    Debugger::LogError(rr::format("sound \"{}\" cannot be read: {}", url, e.what()));
    return nullptr;
  }
}

// Out-of-range numbers give null, so the -1 of a refused play_sound can be handed to stop_sound
// and does nothing.
rr::AudioSource* SoundMgr::channel(int soundid) const {
  if (soundid < 0 || soundid >= MAX_SOUNDS) return nullptr;
  return sounds[static_cast<std::size_t>(soundid)].get();
}

void SoundMgr::play_music(const std::string& url, bool loop) {
  std::shared_ptr<rr::AudioClip> clip = loadClip(url);
  if (!clip) Debugger::LogWarning(rr::format("music \"{}\" not found below AudioClip/", url));
  // The clip is assigned even when null, so a missing track does not leave the previous one
  // assigned.
  music->setClip(std::move(clip));
  music->setLoop(loop);
  music->play();
}

void SoundMgr::prepare_music(const std::string& url) {
  if (std::shared_ptr<rr::AudioClip> clip = loadClip(url)) rr::AudioSystem::current().backend().prepare(clip);
}

void SoundMgr::stop_music() {
  music->stop();
  music->setClip(nullptr);
}

int SoundMgr::play_sound(const std::string& url, bool loop) {
  double now = rr::Engine::current().realtimeSinceStartup();
  // A refusal here keeps the old time: after a start at 10.0 s, a request at 10.1 is refused and
  // one at 10.3 passes.
  if (auto last = _lastPlayTimes.find(url);
      last != _lastPlayTimes.end() && now - last->second < MinSameSoundInterval)
    return -1;
  // Stamped before loading, so a clip that turns out missing is not looked up again within the
  // interval.
  _lastPlayTimes[url] = now;
  std::shared_ptr<rr::AudioClip> clip = loadClip(url);
  if (!clip) return -1;
  for (int id = 0; id < MAX_SOUNDS; ++id) {
    rr::AudioSource* source = channel(id);
    if (!source || source->isPlaying()) continue;
    source->setClip(clip);
    source->setLoop(loop);
    // On an inactive object the clip is only assigned, not started, yet the channel number is
    // returned.
    if (!source->gameObject()->activeInHierarchy()) return id;
    try {
      source->play();
    } catch (const std::exception& e) {
      Debugger::LogError("FMOD Play Error: " + url + " | " + e.what());
    }
    return id;
  }
  return -1;
}

int SoundMgr::play_one_shot(const std::string& url, bool loop) {
  int id = now_soundid;
  rr::AudioSource* source = channel(id);
  std::shared_ptr<rr::AudioClip> clip = loadClip(url);
  source->setClip(clip);
  source->setLoop(loop);
  try {
    source->playOneShot(clip);
  } catch (const std::exception& e) {
    Debugger::LogError("FMOD Play Error: " + url + " | " + e.what());
  }
  // Wraps after the last channel: (7 + 1) % 8 is 0. A failed play advances the turn too.
  now_soundid = (now_soundid + 1) % MAX_SOUNDS;
  return id;
}

void SoundMgr::stop_sound(int soundid) {
  if (rr::AudioSource* source = channel(soundid)) {
    source->stop();
    source->setClip(nullptr);
  }
}

void SoundMgr::change_soundvolume(int soundid, float value) {
  if (rr::AudioSource* source = channel(soundid)) source->setVolume(value);
}

void SoundMgr::stop_all_sounds() {
  // The same-clip times stay, so a clip started under 0.2 s ago is still refused after this.
  for (int id = 0; id < MAX_SOUNDS; ++id) stop_sound(id);
  ++allStoppedCount_;
}

void SoundMgr::set_music_mute(bool on) {
  music_muted = on;
  music->setMute(!on);
}

void SoundMgr::set_sound_mute(bool on) {
  sound_muted = on;
  for (int id = 0; id < MAX_SOUNDS; ++id)
    if (rr::AudioSource* source = channel(id)) source->setMute(!on);
}
