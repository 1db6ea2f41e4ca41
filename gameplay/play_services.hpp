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

  virtual void showScreen(const std::string& name) = 0;
  virtual void showTip(TipKind kind) = 0;
  // Hides the in-game screen's banner.
  virtual void hideGameBanner() = 0;
  // The SDK may show a pop-up before a result; `closed` runs once it is closed (or at once).
  virtual void showBeforeGameOverAd(std::function<void()> closed) = 0;

  // The services in use (the stand-in below until the game installs its own).
  static PlayServices& current();
  // Installs `services` (null: back to a fresh stand-in); returns the previous ones.
  static std::unique_ptr<PlayServices> install(std::unique_ptr<PlayServices> services);
};

// Stands in where the game's managers are not wired: a save record in memory with the first-run
// values (saveToLocal counts the writes it was asked for; nothing reaches storage), no effect
// channels (every sound request is refused with -1), screens and tips through UIMgr when their
// template is shipped (else a warning naming the screen), no banner, and no pop-up before a result.
class StandInPlayServices : public PlayServices {
 public:
  int read(SaveField field) const override;
  void write(SaveField field, int value) override;
  void saveToLocal() override { ++saves; }
  int playSound(const std::string&, bool) override { return -1; }
  void stopSound(int) override {}
  void changeSoundVolume(int, float) override {}
  void stopAllSounds() override {}
  void showScreen(const std::string& name) override;
  void showTip(TipKind kind) override;
  void hideGameBanner() override {}
  void showBeforeGameOverAd(std::function<void()> closed) override {
    if (closed) closed();
  }

  int saves = 0;
  std::string lastScreen;  // the last screen asked for, shipped or not

 private:
  int values_[7] = {0, 0, 0, 1, 1, 0, 0};
};
