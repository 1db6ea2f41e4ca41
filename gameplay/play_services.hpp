// What the playing scene needs from the rest of the game: the player's progress, sounds, screens,
// the in-game banner and the SDK's pop-up before a result. One seam, so that the play runs on its
// own in tests and the bot, and the game wires its managers in at boot.
#pragma once
#include <functional>
#include <memory>
#include <string>

// The fields of the save record the play reads and changes.
enum class SaveField { Coin, Key, BallNum, OutLevel, CurLevel, ballIndex, skyboxIndex };

// Tip kinds shown on pick-up.
enum class TipKind { getKey = 0, getCoin = 1, getHp = 2 };

class PlayServices {
 public:
  virtual ~PlayServices() = default;

  // The save record in memory; writing a field never writes to storage.
  virtual int read(SaveField field) const = 0;
  virtual void write(SaveField field, int value) = 0;
  // Writes the whole record to storage.
  virtual void saveToLocal() = 0;

  // Effect channels: the channel started, or -1 when nothing was started.
  virtual int playSound(const std::string& name, bool loop) = 0;
  virtual void stopSound(int channel) = 0;
  virtual void changeSoundVolume(int channel, float volume) = 0;
  virtual void stopAllSounds() = 0;
  // Grows each time every effect channel is stopped (by the play or by a screen such as the pause).
  virtual int allSoundsStoppedCount() const = 0;

  virtual void showScreen(const std::string& name) = 0;
  // Whether the screen's template ships with this build.
  virtual bool hasScreen(const std::string& name) const = 0;
  virtual void showTip(TipKind kind) = 0;
  // Hides the in-game screen's banner.
  virtual void hideGameBanner() = 0;
  // Pays a won level's base reward, as the win screen's reward button does (the bot, where it cannot
  // press it).
  virtual void payWinReward() = 0;
  // The SDK may show a pop-up before a result; `closed` runs once it is closed (or at once).
  virtual void showBeforeGameOverAd(std::function<void()> closed) = 0;

  // The services in use (GamePlayServices unless a test installs its own).
  static PlayServices& current();
  // Installs `services` (null: back to GamePlayServices); returns the previous ones.
  static std::unique_ptr<PlayServices> install(std::unique_ptr<PlayServices> services);
};

// The game's own managers: the save record of GameLocalMgr, SoundMgr's effect channels, UIMgr's
// screens and tips, the in-game screen's banner (PlayScreens: UI_Game_Ctrl::HideAd) and the SDK's pop-up
// before a result (OrvoUtils::ShowBeforeGameOverAd). A screen whose template is not shipped (in a build whose
// data leaves it out) is reported with a warning naming it, and the play goes on.
class GamePlayServices : public PlayServices {
 public:
  int read(SaveField field) const override;
  void write(SaveField field, int value) override;
  void saveToLocal() override;
  int playSound(const std::string& name, bool loop) override;
  void stopSound(int channel) override;
  void changeSoundVolume(int channel, float volume) override;
  void stopAllSounds() override;
  int allSoundsStoppedCount() const override;
  void showScreen(const std::string& name) override;
  bool hasScreen(const std::string& name) const override;
  void showTip(TipKind kind) override;
  void hideGameBanner() override;
  // The win screen's own rule (PlayScreens); without the screens nothing is paid, with a warning.
  void payWinReward() override;
  void showBeforeGameOverAd(std::function<void()> closed) override;
};
