// The game's sound: one music source and a bank of eight effect channels with a same-clip gate.
#pragma once
#include <array>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/ref.hpp"
#include "shell/framework/singleton.hpp"

namespace rr {
class AudioClip;
class AudioSource;
}  // namespace rr

class SoundMgr : public SingletonMono<SoundMgr> {
 public:
  static constexpr int MAX_SOUNDS = 8;
  // Seconds of real time before the same clip may start again.
  static constexpr double MinSameSoundInterval = 0.2;

  rr::Ref<rr::AudioSource> music;
  // A sound's channel number is its index here.
  std::array<rr::Ref<rr::AudioSource>, MAX_SOUNDS> sounds;
  // Clip name -> real time of its last accepted play_sound.
  std::unordered_map<std::string, double> _lastPlayTimes;
  // The switch values last given to the setters (true: audible); kept for inspection only.
  bool music_muted = false;
  bool sound_muted = false;
  // Channel of the next play_one_shot, cycling 0..7.
  int now_soundid = 0;

  // Adds the music source and the effect sources, muted as the save record's switches say.
  void awake() override;

  // Starts "AudioClip/<url>" on the music source, from the beginning.
  void play_music(const std::string& url, bool loop);
  // Decodes "AudioClip/<url>" ahead, off the main thread, so that play_music starts it without a wait.
  void prepare_music(const std::string& url);
  void stop_music();
  // The channel the effect was put on, or -1: the same clip within the gate, a missing clip, or all
  // channels busy (a playing sound is never cut off).
  int play_sound(const std::string& url, bool loop);
  // Plays the clip once on the next channel in turn, on top of whatever it plays; returns the channel.
  int play_one_shot(const std::string& url, bool loop);
  // Channel numbers outside 0..7 are ignored.
  void stop_sound(int soundid);
  void change_soundvolume(int soundid, float value);
  void stop_all_sounds();
  // How many times stop_all_sounds ran: a channel kept from before a later count is no longer ours.
  int allStoppedCount() const { return allStoppedCount_; }
  // `on` is the switch: false mutes, true makes audible.
  void set_music_mute(bool on);
  void set_sound_mute(bool on);
  bool musicMuted() const { return music_muted; }
  bool soundMuted() const { return sound_muted; }

 private:
  // Null (logged when the file is there but unreadable) when there is no usable clip.
  static std::shared_ptr<rr::AudioClip> loadClip(const std::string& url);
  rr::AudioSource* channel(int soundid) const;

  int allStoppedCount_ = 0;
};
