// A playing scene over the shipped data, with play services that record what the play asked for.
#pragma once
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "gameplay/play_services.hpp"

class GameRootCtrl;
class BallController;

namespace rr::test {

// A save record in memory and a log of every sound, screen, tip and pop-up the play asked for.
class RecordingPlayServices : public PlayServices {
 public:
  int read(SaveField field) const override { return values_[static_cast<int>(field)]; }
  void write(SaveField field, int value) override { values_[static_cast<int>(field)] = value; }
  void saveToLocal() override { ++saves; }
  int playSound(const std::string& name, bool loop) override;
  void stopSound(int channel) override { stopped.push_back(channel); }
  void changeSoundVolume(int channel, float volume) override { volumes[channel] = volume; }
  void stopAllSounds() override { ++stopAll; }
  int allSoundsStoppedCount() const override { return stopAll; }
  void showScreen(const std::string& name) override { screens.push_back(name); }
  bool hasScreen(const std::string& name) const override { return !missingScreens.contains(name); }
  void showTip(TipKind kind) override { tips.push_back(kind); }
  void hideGameBanner() override { ++bannerHides; }
  // The win screen's base reward on this record: the next level and 50 coins, saved.
  void payWinReward() override;
  void showBeforeGameOverAd(std::function<void()> closed) override;

  std::vector<std::string> sounds, screens;
  std::set<std::string> missingScreens;
  std::vector<TipKind> tips;
  std::vector<int> stopped;
  std::map<int, float> volumes;
  int stopAll = 0, bannerHides = 0, nextChannel = 0;
  bool holdPopUp = false;  // keep the SDK's pop-up open until closePopUp()
  std::vector<std::function<void()>> openPopUps;
  void closePopUp();
  int saves = 0;

 private:
  int values_[7] = {0, 0, 0, 1, 1, 0, 0};
};

class PlayTest : public ::testing::Test {
 protected:
  PlayTest();
  ~PlayTest() override;

  // Instantiates "GameRoot" with its controller at the given progress and runs its start.
  GameRootCtrl& makeRoot(int outLevel = 1, int curLevel = 1);
  BallController& ball();
  // Destroys the root and its pieces at once, so that the next makeRoot starts from nothing.
  void dropRoot();
  void frames(int n) { engine.runFrames(n); }

  Engine engine;
  RecordingPlayServices* play = nullptr;
  GameRootCtrl* root = nullptr;
};

// The number in a level piece's name ("Level12" -> 12), or -1.
int pieceNumber(const Ref<GameObject>& piece);

}  // namespace rr::test
