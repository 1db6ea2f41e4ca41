// Localisation: the key map for the chosen language, the launch's choice from the device language.
#include "shell/localization/localization_mgr.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/platform/device.hpp"
#include "shell/config/config_rows.hpp"
#include "shell/localization/launch_language.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

// Writes a small language table and checks how the manager turns one of its columns into a key
// map. A test assigns Language, calls LoadCSV to rebuild the map, and then reads it through
// GetValueByKey; the launch test lets ChooseLaunchLanguage do the first two steps. The table cache
// and the device language override live outside the fixture, so it resets them.
class LocalizationTest : public ::testing::Test {
 protected:
  LocalizationTest() {
    std::filesystem::create_directories(data_ / "Excels");
    // The row after the header does not become an entry: this file yields two keys, not three.
    std::ofstream(data_ / "Excels" / "LanguageConfig.csv", std::ios::binary)
        << "key,Unspecified,ChineseSimplified,ChineseTraditional,English\n"
           "notes,,,,\n"
           "Pause/Bg/Image,,Lang_CN/pause_title,Lang_TW/pause_title,Lang_EN/pause_title\n"
           "Set/Text_Music,x,Lang_CN/music,Lang_TW/music,\n";
    // A table cached by an earlier test could otherwise be served in place of this file.
    GameConfigDataBase::ClearCache();
  }
  ~LocalizationTest() override {
    GameConfigDataBase::ClearCache();
    rr::Device::setLanguageOverride("");
  }

  LocalizationMgr* mgr() { return LocalizationMgr::Instance(); }

  // Must stay above engine_, whose initialiser reads the path of this folder.
  rr::test::TempDir data_;
  rr::Engine engine_{[this] {
    rr::EngineOptions options;
    options.dataRoot = data_.path();
    return options;
  }()};
};

TEST_F(LocalizationTest, LookupsFollowTheLanguageOfTheLastLoad) {
  EXPECT_EQ(mgr()->Language(), LanguageType::ChineseSimplified);
  mgr()->LoadCSV();
  EXPECT_EQ(mgr()->GetValueByKey("Pause/Bg/Image"), "Lang_CN/pause_title");
  mgr()->Language(LanguageType::ChineseTraditional);
  // Assigning alone does not rebuild the map.
  EXPECT_EQ(mgr()->GetValueByKey("Pause/Bg/Image"), "Lang_CN/pause_title");
  mgr()->LoadCSV();
  EXPECT_EQ(mgr()->GetValueByKey("Pause/Bg/Image"), "Lang_TW/pause_title");
  EXPECT_EQ(mgr()->GetValueByKey("Set/Text_Music"), "Lang_TW/music");
  EXPECT_EQ(mgr()->GetValueByKey("No/Such/Key"), std::nullopt);
}

TEST_F(LocalizationTest, EmptyCellIsEmptyTextAndALanguageWithoutColumnIsNull) {
  mgr()->Language(LanguageType::English);
  mgr()->LoadCSV();
  // The English cell of this row is empty, which gives a present but empty value; nullopt is kept
  // for a missing key or column.
  EXPECT_EQ(mgr()->GetValueByKey("Set/Text_Music"), "");
  mgr()->Language(LanguageType::Japanese);
  mgr()->LoadCSV();
  EXPECT_EQ(mgr()->GetValueByKey("Pause/Bg/Image"), std::nullopt);
  // Both keys are still in the map although Japanese has no column; just their values are null.
  EXPECT_EQ(mgr()->ConfigDic.size(), 2u);
}

TEST_F(LocalizationTest, ValueAboveTheLastLanguageIsOutOfRange) {
  // The assignment itself accepts any value; the range is checked when the table is loaded.
  mgr()->Language(static_cast<LanguageType>(50));
  EXPECT_THROW(mgr()->LoadCSV(), std::out_of_range);
  mgr()->Language(LanguageType::Vietnamese);
  // Vietnamese has no column here either, yet it is within the range, so loading does not throw.
  EXPECT_NO_THROW(mgr()->LoadCSV());
}

TEST_F(LocalizationTest, ChangeLanguageRunsAfterEveryAssignment) {
  std::vector<LanguageType> seen;
  // Reading Language() inside the callback shows that the new value is already stored when it
  // runs. Assigning the same language twice gives two calls.
  mgr()->ChangeLanguage = [&] { seen.push_back(mgr()->Language()); };
  mgr()->Language(LanguageType::English);
  mgr()->Language(LanguageType::English);
  EXPECT_EQ(seen, (std::vector<LanguageType>{LanguageType::English, LanguageType::English}));
}

TEST_F(LocalizationTest, LaunchChoosesTheColumnFromTheDeviceLanguage) {
  struct Case {
    const char* tag;
    LanguageType language;
    const char* value;
  };
  for (const Case& c : {Case{"zh", LanguageType::ChineseSimplified, "Lang_CN/pause_title"},
                        Case{"zh-CN", LanguageType::ChineseSimplified, "Lang_CN/pause_title"},
                        Case{"zh_TW.UTF-8", LanguageType::ChineseTraditional, "Lang_TW/pause_title"},
                        Case{"ja", LanguageType::English, "Lang_EN/pause_title"},
                        Case{"en-US", LanguageType::English, "Lang_EN/pause_title"}}) {
    rr::Device::setLanguageOverride(c.tag);
    // The choice also loads the map, since the lookup below works without a LoadCSV call. "ja"
    // falls back to English here.
    EXPECT_EQ(ChooseLaunchLanguage(), c.language) << c.tag;
    EXPECT_EQ(mgr()->GetValueByKey("Pause/Bg/Image"), c.value) << c.tag;
  }
}

TEST_F(LocalizationTest, DeferredLoadHappensAtTheEndOfTheFrame) {
  LocalizationMgr* m = mgr();
  m->Language(LanguageType::English);
  m->startRoutine(m->LoadLanguageConfig());
  // Starting the routine loads nothing yet; the map fills during the frame run below.
  EXPECT_TRUE(m->ConfigDic.empty());
  engine_.runFrames(1);
  EXPECT_EQ(m->GetValueByKey("Pause/Bg/Image"), "Lang_EN/pause_title");
}

}  // namespace
