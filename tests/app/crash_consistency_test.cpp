// Kill -9 at random moments while the bot plays on from the saved level: after every kill the store
// opens as it is (nothing moved aside), the record reads without repair, and neither the level nor the
// coins ever go back. RR_CRASH_ROUNDS sets the number of kills (default 12).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "engine/log/log.hpp"
#include "engine/platform/preference_store.hpp"
#include "shell/save/save_data.hpp"
#include "tests/support/child_process.hpp"
#include "tests/support/temp_dir.hpp"

namespace rr::test {
namespace {

namespace fs = std::filesystem;

int rounds() {
  const char* text = std::getenv("RR_CRASH_ROUNDS");
  int n = text ? std::atoi(text) : 12;
  return n > 0 ? n : 12;
}

// The saved record after a kill; fails the test when the store or the record is damaged.
SaveData storedRecord(const fs::path& folder, int round) {
  fs::path file = folder / PreferenceStore::kFileName;
  log::Capture log;
  PreferenceStore store(file);
  EXPECT_TRUE(store.persistent()) << "round " << round;
  for (const auto& entry : fs::directory_iterator(folder))
    EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos)
        << "round " << round << ": the store was moved aside as unreadable";
  for (const std::string& key : store.keys())
    EXPECT_EQ(key.rfind("_SaveKey_unreadable_", 0), std::string::npos) << "round " << round << ": " << key;
  std::string text = store.getString("_SaveKey");
  if (text.empty()) return SaveData{};  // killed before the first write
  try {
    return SaveData::BeJson(text);
  } catch (const SaveDataError& e) {
    ADD_FAILURE() << "round " << round << ": " << e.what();
    return SaveData{};
  }
}

TEST(CrashConsistency, KilledAtRandomTheStoreStaysWholeAndProgressNeverGoesBack) {
  TempDir dir;
  fs::path save = dir / "save";
  std::mt19937 random(20261224);
  std::uniform_int_distribution<int> delayMs(20, 1500);
  SaveData last;
  int advanced = 0;
  for (int round = 1; round <= rounds(); ++round) {
    ChildProcess game(RR_RAILROLLER,
                      {"--headless", "--autoplay", "--frames", "2000000", "--save-dir", save.string()},
                      dir / "out.txt");
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
    ProcessEnd end = game.kill();
    ASSERT_FALSE(end.exitCode && *end.exitCode != 0) << "round " << round << " ended by itself:\n"
                                                     << end.output;
    SaveData now = storedRecord(save, round);
    EXPECT_GE(now.OutLevel, last.OutLevel) << "round " << round << ": the level went back";
    EXPECT_GE(now.Coin, last.Coin) << "round " << round << ": coins went back";
    if (now.OutLevel > last.OutLevel) ++advanced;
    last = now;
  }
  std::printf("%d rounds, the level advanced in %d of them, ending at level %d with %d coins\n", rounds(),
              advanced, last.OutLevel, last.Coin);
}

}  // namespace
}  // namespace rr::test
