// The data checker over the shipped data and over copies of it with one fault each.
#include "app/check_data.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>

#include "app/register_all_types.hpp"
#include "engine/assets/resources.hpp"
#include "tests/support/temp_dir.hpp"

namespace rr::app {
namespace {

using testing::HasSubstr;

// Checks the data checker from both sides: the problem list that checkData returns, and the
// printed text and exit code of runCheckData, which is 0 for sound data, 1 for problems and 2 for
// an absent folder. The shipped folder is only read; each fault is applied to a temporary copy.
// The checks themselves come from a shared registry that fills when the types are registered, so
// the fixture registers them before a test body runs. A test that adds a check of its own must
// take it out again.
const std::filesystem::path kShipped = std::filesystem::path(RR_SOURCE_DIR) / "data";

// Gives one "where: what" line per problem and empty text for none, so a failed comparison prints
// the whole list.
std::string report(const DataCheckResult& result) {
  std::string text;
  for (const DataProblem& p : result.problems) text += p.where + ": " + p.what + "\n";
  return text;
}

// Changes the first occurrence only. ASSERT leaves just this helper, not the calling test, so when
// the shipped text has changed the failure is recorded and the check then runs on an unedited
// copy.
void replaceInFile(const std::filesystem::path& file, const std::string& from, const std::string& to) {
  std::string text = readFileText(file);
  std::size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from << " not in " << file;
  text.replace(at, from.size(), to);
  // Binary mode keeps the tables' \r\n line ends as they were. The temporary stream closes at the
  // end of the statement, so the checker reads the complete file.
  std::ofstream(file, std::ios::binary) << text;
}

class CheckDataTest : public ::testing::Test {
 protected:
  // The fixture is built anew for each test, so registerAllTypes has to bear repeated calls in one
  // process.
  CheckDataTest() { registerAllTypes(); }
};

TEST_F(CheckDataTest, ShippedDataHasNoProblem) {
  DataCheckResult result = checkData(kShipped);
  EXPECT_EQ(report(result), "");
  std::ostringstream out, err;
  EXPECT_EQ(runCheckData(kShipped, out, err), 0);
  EXPECT_THAT(out.str(), HasSubstr("is fine ("));
  // Pins the count in the summary line; a change in the number of localised keys has to be matched
  // here.
  EXPECT_THAT(out.str(), HasSubstr("44 localised keys"));
}

// One way to damage a copy of the data and the problem it must cause. `apply` gets the root of the
// copy; `where` and `what` are fragments to be found in a problem, not its full text.
struct Fault {
  const char* name;
  std::function<void(const std::filesystem::path&)> apply;
  const char* where;
  const char* what;
};

TEST_F(CheckDataTest, EachFaultIsReportedWithWhereAndWhat) {
  const Fault faults[] = {
      {"missing localised image",
       [](const auto& d) { std::filesystem::remove(d / "UGUI/UI_Images/Language/EN/Pause_Bg_Image.png"); },
       "Excels/LanguageConfig.csv, key \"Pause/Bg/Image\", column English",
       "\"UGUI/UI_Images/Language/EN/Pause_Bg_Image\" not found"},
      {"missing key",
       [](const auto& d) {
         // The text spans a whole row with its \r\n, so it matches only while the shipped table
         // keeps that row and its line end unchanged.
         replaceInFile(d / "Excels/LanguageConfig.csv",
                       "Set/Text_Haptic,,Language/CN/Set_Text_Haptic,Language/TW/Set_Text_Haptic,"
                       "Language/EN/Set_Text_Haptic\r\n",
                       "");
       },
       "Excels/LanguageConfig.csv", "key \"Set/Text_Haptic\" is missing"},
      {"empty language cell",
       [](const auto& d) {
         // Both commas stay, so the row keeps its number of columns and only this one cell becomes
         // empty.
         replaceInFile(d / "Excels/LanguageConfig.csv", ",Language/TW/Set_Text_Music,", ",,");
       },
       "column ChineseTraditional", "empty"},
      {"bad integer cell",
       [](const auto& d) {
         replaceInFile(d / "Excels/balls.csv", "1,Ball_Ruby,false,0,300", "1,Ball_Ruby,false,0,lots");
       },
       "Excels/balls.csv", "column \"unlock_price\""},
      {"broken quoting",
       [](const auto& d) { replaceInFile(d / "Excels/skys.csv", "0,Sky_Day", "\"0,Sky_Day"); },
       "Excels/skys.csv", "CSV文件的格式有错误"},
      {"second wheel sky",
       [](const auto& d) {
         // The fourth column is unlock_type: 1 becomes 2, which adds a sky to those the wheel
         // would give.
         replaceInFile(d / "Excels/skys.csv", "2,Sky_Night,false,1,0", "2,Sky_Night,false,2,0");
       },
       "Excels/skys.csv", "the wheel only offers the last"},
      {"chest sky",
       [](const auto& d) {
         // 3 is the first value past the accepted range of 0 to 2.
         replaceInFile(d / "Excels/skys.csv", "2,Sky_Night,false,1,0", "2,Sky_Night,false,3,0");
       },
       "Excels/skys.csv, id 2", "unlock_type 3 is not one of 0 to 2"},
      {"free coin ball",
       [](const auto& d) {
         // Only the price changes, from 300 to 0; unlock_type stays 0, the kind that is bought
         // with coins.
         replaceInFile(d / "Excels/balls.csv", "1,Ball_Ruby,false,0,300", "1,Ball_Ruby,false,0,0");
       },
       "Excels/balls.csv, id 1", "it would be free"},
      {"wheel without a sky sector",
       [](const auto& d) { replaceInFile(d / "Excels/Turntable.csv", "4,WheelSky,2,1", "4,WheelSky,0,1"); },
       "Excels/Turntable.csv", "one sky sector"},
      {"missing ball icon",
       [](const auto& d) { std::filesystem::remove(d / "UGUI/UI_Images/Icon_Ball/Ball_Lava.png"); },
       "Excels/balls.csv, id 9, name \"Ball_Lava\"", "Icon_Ball/Ball_Lava\" not found"},
      {"unreadable image",
       [](const auto& d) {
         // Overwriting rather than removing the file leads to "cannot be read" instead of "not
         // found".
         std::ofstream(d / "UGUI/UI_Images/Public/KeyOn.png", std::ios::binary) << "not a png";
       },
       "images the screens name", "\"UGUI/UI_Images/Public/KeyOn\" cannot be read"},
      {"missing clip", [](const auto& d) { std::filesystem::remove(d / "AudioClip/Respawn.wav"); },
       "AudioClip/Respawn", "no .wav or .ogg file"},
      {"broken clip",
       [](const auto& d) { std::ofstream(d / "AudioClip/Gate_2.1.wav", std::ios::binary) << "RIFF"; },
       "AudioClip/Gate_2.1", "Gate_2.1"},
      {"missing ball template",
       [](const auto& d) { std::filesystem::remove(d / "Prefabs/Balls/Ball_Ruby.prefab"); },
       "Excels/balls.csv, id 1, name \"Ball_Ruby\"", "ball template \"Prefabs/Balls/Ball_Ruby\" not found"},
      {"missing sky material", [](const auto& d) { std::filesystem::remove(d / "SkyBox/Sky_Night.mat"); },
       "Excels/skys.csv, id 2, name \"Sky_Night\"", "sky material \"SkyBox/Sky_Night\" not found"},
      {"broken material", [](const auto& d) { std::ofstream(d / "SkyBox/Sky_Day.mat") << "{\"shader\": 5}"; },
       "SkyBox/Sky_Day.mat", ""},
      {"missing level", [](const auto& d) { std::filesystem::remove(d / "Prefabs/Level/Level51.prefab"); },
       "Prefabs/Level/Level51.prefab", "not found"},
      {"broken SDK configuration",
       [](const auto& d) { std::ofstream(d / "OrvoConfig/configs.json") << "{\"test\": [1]}"; },
       "OrvoConfig/configs.json", "\"test\" must be an object"},
      {"SDK object without the privacy panel",
       [](const auto& d) {
         replaceInFile(d / "OrvoConfig/Prefabs/OrvoUtilsPar.prefab",
                       R"("privacyPanelPrefab": "OrvoConfig/Prefabs/PrivacyPanel",)", "");
       },
       "OrvoConfig/Prefabs/OrvoUtilsPar.prefab", "OrvoUtils.privacyPanelPrefab is not set"},
      {"missing privacy panel template",
       [](const auto& d) { std::filesystem::remove(d / "OrvoConfig/Prefabs/PrivacyPanel.prefab"); },
       "OrvoConfig/Prefabs/OrvoUtilsPar.prefab",
       "OrvoUtils.privacyPanelPrefab: template \"OrvoConfig/Prefabs/PrivacyPanel\" not found"},
      {"privacy panel without its check page",
       [](const auto& d) {
         // Renaming the node keeps the template readable, so the lookup by name is what fails.
         replaceInFile(d / "OrvoConfig/Prefabs/PrivacyPanel.prefab", R"("name": "CheckPanel")",
                       R"("name": "CheckPage")");
       },
       "OrvoConfig/Prefabs/PrivacyPanel.prefab", "no node \"CheckPanel\""},
      {"template naming a missing sprite",
       [](const auto& d) {
         std::ofstream(d / "UGUI/UI_Prefabs/Pic.prefab")
             << R"({"name": "Pic", "rect": {}, "components": [{"type": "Image", "sprite": "UGUI/UI_Images/Nope"}]})";
       },
       "UGUI/UI_Prefabs/Pic.prefab", "Image.sprite: asset 'UGUI/UI_Images/Nope' not found"},
      {"broken template",
       [](const auto& d) {
         // The unknown component sits on a child, so the fault shows only if the whole node tree
         // is read.
         std::ofstream(d / "UGUI/UI_Prefabs/Broken.prefab")
             << R"({"name": "Broken", "children": [{"name": "Inner", "components": [{"type": "NoSuchComponent"}]}]})";
       },
       "UGUI/UI_Prefabs/Broken.prefab", "NoSuchComponent"},
      {"no start scene", [](const auto& d) { std::filesystem::remove(d / "Scenes/Start.prefab"); },
       "Scenes/Start.prefab", "not found"},
      {"a screen the code opens is missing",
       [](const auto& d) { std::filesystem::remove(d / "UGUI/UI_Prefabs/UI_Set.prefab"); },
       "UGUI/UI_Prefabs/UI_Set.prefab", "not found"},
      {"no Android configuration",
       [](const auto& d) { std::filesystem::remove(d / "OrvoConfig/android_configs.json"); },
       "OrvoConfig/android_configs.json", "not found"},
      {"font reference to a font that is not installed",
       [](const auto& d) {
         // Relies on the machine that runs the test having no font file of this name.
         std::ofstream(d / "Fonts/SIMHEI.font") << R"({"installed": "no-such-font.ttf"})";
       },
       "Fonts/SIMHEI.font", "\"no-such-font.ttf\" is not installed here"},
      {"CSV quote that never closes",
       [](const auto& d) {
         std::ofstream(d / "Excels/skys.csv") << "id,name,is_unlock,unlock_type,unlock_price\r\nnotes,,,,\r\n"
                                                 "0,Sky_Day,true,0,0\r\n1,\"Sky,\"x,false,0,10\r\n";
       },
       "Excels/skys.csv", "line 4, column 2: 数据格式有问题 (the quoted cell that starts here does not end"},
      {"number overflow in a template",
       [](const auto& d) {
         // 1e400 is well-formed as a number but exceeds the largest double, about 1.8e308; the
         // checker is expected to refuse the template instead of loading an infinite speed.
         replaceInFile(d / "Prefabs/Level/Level23.prefab", "\"speed\": 1.2", "\"speed\": 1e400");
       },
       "Prefabs/Level/Level23.prefab", "Prefabs/Level/Level23: not valid JSON"},
  };
  for (const Fault& fault : faults) {
    SCOPED_TRACE(fault.name);
    // A fresh folder for every fault keeps an earlier one from causing, or hiding, the problem
    // looked for.
    test::TempDir dir;
    std::filesystem::copy(kShipped, dir.path(), std::filesystem::copy_options::recursive);
    fault.apply(dir.path());
    DataCheckResult result = checkData(dir.path());
    // This ends the whole test, so the faults after an undetected one are not tried.
    ASSERT_FALSE(result.problems.empty());
    bool found = false;
    // Both fragments must be in the same problem. Other problems may stand beside it, since one
    // fault can upset several checks.
    for (const DataProblem& p : result.problems)
      found = found || (p.where.find(fault.where) != std::string::npos &&
                        p.what.find(fault.what) != std::string::npos);
    EXPECT_TRUE(found) << report(result);
    std::ostringstream out, err;
    EXPECT_EQ(runCheckData(dir.path(), out, err), 1);
  }
}

// Each layer registers its checks with its types; check-data runs whatever is registered.
TEST_F(CheckDataTest, EveryLayerRegistersItsChecks) {
  // A layer whose checks were no longer registered would otherwise go unnoticed: check-data would
  // simply run fewer of them and still pass.
  std::vector<std::string> names = DataCheckRegistry::instance().names();
  for (const char* prefix : {"engine.", "sdk.", "shell.", "screens.", "boot."})
    EXPECT_TRUE(std::any_of(names.begin(), names.end(), [&](const std::string& n) {
      return n.starts_with(prefix);
    })) << prefix;
}

TEST_F(CheckDataTest, ARegisteredCheckRunsAndItsProblemIsPrinted) {
  // The destructor removes the check however the test ends. Left in the shared registry, it would
  // add its problem to every later run in this process, the one over the shipped data included.
  struct Registered {
    Registered() {
      DataCheckRegistry::instance().add("test.kiosk", [](DataCheckReport& r) {
        // This text reappears in the summary line, where the last expectation looks for it between
        // commas.
        r.checked("1 kiosk");
        if (!std::filesystem::exists(r.dataDir() / "Kiosk/menu.txt"))
          r.problem("Kiosk/menu.txt", "not found: the kiosk shows no menu");
      });
    }
    ~Registered() { DataCheckRegistry::instance().remove("test.kiosk"); }
  } registered;
  std::ostringstream out, err;
  EXPECT_EQ(runCheckData(kShipped, out, err), 1);
  // Takes the first line with its line break. Without any break, npos + 1 wraps to 0 and the empty
  // result fails the comparison.
  EXPECT_EQ(out.str().substr(0, out.str().find('\n') + 1),
            "Kiosk/menu.txt: not found: the kiosk shows no menu\n");
  EXPECT_THAT(out.str(), HasSubstr("check-data: 1 problem in "));
  EXPECT_THAT(out.str(), HasSubstr(", 1 kiosk, "));
}

// A folder that cannot be checked differs from one with problems: the code is 2 and the message
// goes to the error stream. The parent folder exists, so only the last path part is absent.
TEST_F(CheckDataTest, FolderThatIsNotThereIsAnError) {
  test::TempDir dir;
  std::ostringstream out, err;
  EXPECT_EQ(runCheckData(dir / "absent", out, err), 2);
  EXPECT_THAT(err.str(), HasSubstr("is not a folder"));
}

}  // namespace
}  // namespace rr::app
