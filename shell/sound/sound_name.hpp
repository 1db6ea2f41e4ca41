// Clip names of the game's sounds (resource names below "AudioClip/").
#pragma once
#include <array>
#include <string_view>

// Ties the names the code uses for sounds to the clip names below AudioClip/, written without a
// file extension. Each constant is also listed in All, whose size is written by hand: a new clip
// needs its entry there and a larger count, since too many entries do not compile and too few
// leave blank ones at the end.
class SoundName {
 public:
  static constexpr const char* BgMusic = "music velvet comet run";
  static constexpr const char* uiClick = "UI - click 08";
  // The dot belongs to the name: the file is Gate_2.1.wav, so ".1" must not be cut off as an
  // extension.
  static constexpr const char* gameWin = "Gate_2.1";
  static constexpr const char* respawnBall = "Respawn";
  static constexpr const char* eatCoin = "Pickup Coin Fane";
  static constexpr const char* eatKey = "Pickup Key";
  static constexpr const char* spawnPoint = "SpawnPoint";
  static constexpr const char* ballcollision = "Collision Floor";
  static constexpr const char* slidePath = "Rolling Floor";
  static constexpr const char* slidePipe = "Rolling Pipe";
  static constexpr const char* getSmallAward = "Gift_small";
  static constexpr const char* addCoin = "UI - click 06";
  static constexpr const char* trampoline = "Trampoline";
  static constexpr const char* obstacle = "Collision Objects Lower";
  static constexpr const char* turntable = "zhuanpan";

  // Every clip above, for the data checker and the sound generator's tests.
  static constexpr std::array<std::string_view, 15> All{
      BgMusic,   uiClick,   gameWin,       respawnBall, eatCoin,    eatKey,   spawnPoint, ballcollision,
      slidePath, slidePipe, getSmallAward, addCoin,     trampoline, obstacle, turntable};
};
