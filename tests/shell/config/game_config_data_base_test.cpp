// Loading tables into row classes: column matching, typed cells, keys, the cache, and every refusal.
#include "shell/config/game_config_data_base.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/log/log.hpp"
#include "shell/config/config_rows.hpp"

namespace {

using testing::AllOf;
using testing::HasSubstr;

// A row class with the less common field types, read from its own file.
class WideRow : public GameConfigDataBase {
 public:
  std::int64_t id = 0;
  // Filled from a single cell that holds a comma-separated list, which must be quoted in the file
  // when it has more than one number.
  std::vector<std::int32_t> steps;
  bool flag = false;
  float ratio = 0.25f;  // no cell conversion for this type

  // The name without folder or extension; the table is read from the Excels folder.
  std::string getFilePath() const override { return "wide_rows"; }
  // Ties the header names to the members, which is how a column finds its field whatever its
  // position in the file.
  static void describeFields(ConfigFieldList<WideRow>& f) {
    f.add("id", &WideRow::id);
    f.add("steps", &WideRow::steps);
    f.add("flag", &WideRow::flag);
    f.add("ratio", &WideRow::ratio);
  }
};

namespace nested {
// Has no fields and is never loaded; its type serves the test of class names inside nested
// namespaces.
class Scoped : public GameConfigDataBase {
 public:
  static void describeFields(ConfigFieldList<Scoped>&) {}
};
}  // namespace nested

const char* const kBallsHeader = "id,name,is_unlock,unlock_type,unlock_price\nnotes,,,,\n";

// Gives each test an empty table folder and an engine that reads from it. The process id and the
// counter keep the folders of parallel runs and successive tests apart. The table cache is static,
// so it is cleared before and after; otherwise rows from one test would answer the requests of the
// next.
class ConfigTables : public testing::Test {
 protected:
  ConfigTables()
      : root_(std::filesystem::temp_directory_path() /
              ("rr_config_tables_" + std::to_string(::getpid()) + "_" + std::to_string(++counter_))),
        engine_(makeOptions(root_)) {
    GameConfigDataBase::ClearCache();
  }
  ~ConfigTables() override {
    GameConfigDataBase::ClearCache();
    std::filesystem::remove_all(root_);
  }

  // Binary mode keeps terminators and the byte order mark exactly as given. A table must be
  // written before its first request, since later ones are answered from the cache.
  void writeTable(const std::string& name, const std::string& text) {
    std::ofstream(root_ / "Excels" / (name + ".csv"), std::ios::binary) << text;
  }

  // Loads the table of T and returns the refusal's message, or "loaded" if there was none, so a
  // missing refusal shows up as a failed text comparison.
  template <class T>
  std::string loadFailure() {
    try {
      GameConfigDataBase::GetConfigDatas<T>();
    } catch (const ConfigDataError& e) {
      return e.what();
    }
    return "loaded";
  }

 private:
  // Static because it runs in the initialiser list, before the fixture is complete. It also
  // creates the folder, so the data root exists when the engine starts.
  static rr::EngineOptions makeOptions(const std::filesystem::path& root) {
    std::filesystem::create_directories(root / "Excels");
    rr::EngineOptions options;
    options.dataRoot = root;
    return options;
  }

  static inline int counter_ = 0;
  // Must stay above the engine, which is initialised from it; members are initialised in the order
  // of their declaration.
  std::filesystem::path root_;
  rr::Engine engine_;
};

TEST_F(ConfigTables, RowsComeTypedInFileOrderAfterTheNoteRecord) {
  writeTable("balls", std::string(kBallsHeader) +
                          "5,Ball_Five,TRUE,0,300\n"
                          "2,\"Ball, \"\"Two\"\"\",false,3,0\n"
                          "9,Ball_Nine, False ,1,-1\n");
  auto rows = GameConfigDataBase::GetConfigDatas<balls>();
  ASSERT_EQ(rows.size(), 3u);
  // The keys come as 5, 2, 9, so the rows keep the order of the file and are not sorted.
  EXPECT_EQ(rows[0]->id, 5);
  EXPECT_EQ(rows[0]->name, "Ball_Five");
  EXPECT_TRUE(rows[0]->is_unlock);
  EXPECT_EQ(rows[0]->unlock_price, 300);
  // The quoted cell keeps its comma, and its doubled quotes become single ones.
  EXPECT_EQ(rows[1]->name, "Ball, \"Two\"");
  EXPECT_EQ(rows[1]->unlock_type, 3);
  // Read from " False ", with blanks around it and in mixed case.
  EXPECT_FALSE(rows[2]->is_unlock);
  EXPECT_EQ(rows[2]->unlock_price, -1);
}

TEST_F(ConfigTables, EveryRequestIsANewListOverTheSameRows) {
  writeTable("balls", std::string(kBallsHeader) + "1,A,false,0,10\n2,B,false,0,20\n");
  auto first = GameConfigDataBase::GetConfigDatas<balls>();
  // Written through the shared row, so the next request sees it. The pop_back below shortens this
  // caller's list and leaves the cache alone.
  first[1]->unlock_price = 999;
  first.pop_back();
  auto second = GameConfigDataBase::GetConfigDatas<balls>();
  ASSERT_EQ(second.size(), 2u);
  EXPECT_EQ(second[0], first[0]);
  EXPECT_EQ(second[1]->unlock_price, 999);
  // The two requests leave one cache entry, stored under the file name.
  EXPECT_EQ(GameConfigDataBase::dataDic.count("balls"), 1u);
}

TEST_F(ConfigTables, HeaderAndNoteOnlyOrAnEmptyFileGiveNoRows) {
  writeTable("balls", kBallsHeader);
  // Even a file without a header is accepted and gives an empty list, not a refusal.
  writeTable("skys", "");
  EXPECT_TRUE(GameConfigDataBase::GetConfigDatas<balls>().empty());
  EXPECT_TRUE(GameConfigDataBase::GetConfigDatas<skys>().empty());
}

TEST_F(ConfigTables, ColumnsMayComeInAnyOrderAndShortRecordsReadEmpty) {
  writeTable("LanguageConfig",
             "English,key,ChineseSimplified,ChineseTraditional,Unspecified\n"
             "note\n"
             "Shop/en,Shop/Title,Shop/zh_cn,Shop/zh_tw\n"
             ",Set/Text_Music,Set/zh\n");
  auto rows = GameConfigDataBase::GetConfigDatas<LanguageConfig>();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]->key, "Shop/Title");
  EXPECT_EQ(rows[0]->English, "Shop/en");
  EXPECT_EQ(rows[0]->ChineseTraditional, "Shop/zh_tw");
  // The record has four cells for five columns. A text field takes the missing one as empty, where
  // an integer field would refuse it.
  EXPECT_EQ(rows[0]->Unspecified, "");
  EXPECT_EQ(rows[1]->English, "");
  EXPECT_EQ(rows[1]->ChineseTraditional, "");
}

TEST_F(ConfigTables, AByteOrderMarkDoesNotSpoilTheFirstColumn) {
  // The mark is three bytes in front of "id"; kept, it would make the first column a name that
  // fits no field. The hex escape ends at the "i": a name starting with a letter from a to f would
  // be swallowed by it.
  writeTable("Turntable", "\xEF\xBB\xBFid,name,awardType,awardNum\nnote\n0,Coins,0,50\n");
  auto rows = GameConfigDataBase::GetConfigDatas<Turntable>();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]->awardNum, 50);
}

// A table that must be refused, with pieces that must all appear in the message, in whatever
// order.
struct BadTable {
  const char* label;
  std::string text;
  std::vector<std::string> fragments;
};

void PrintTo(const BadTable& c, std::ostream* os) { *os << c.label; }

// Adds the parameter to the existing fixture, so these cases share its folder, cache clearing and
// helpers.
class ConfigTableRefusal : public ConfigTables, public testing::WithParamInterface<BadTable> {};

TEST_P(ConfigTableRefusal, NamesTableLineAndProblemAndCachesNothing) {
  writeTable("balls", GetParam().text);
  std::string message = loadFailure<balls>();
  for (const std::string& fragment : GetParam().fragments) EXPECT_THAT(message, HasSubstr(fragment));
  EXPECT_THAT(message, HasSubstr("config table \"Excels/balls\""));
  // A failed load must leave no entry behind, or a later request would get a partly read table as
  // if it were complete.
  EXPECT_EQ(GameConfigDataBase::dataDic.count("balls"), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConfigTableRefusal,
    testing::Values(BadTable{"empty_integer_cell",
                             std::string(kBallsHeader) + "1,A,false,0,1\n2,B,false,,3\n",
                             {"line 4", "column \"unlock_type\"", "an empty cell is not a 32-bit integer"}},
                    BadTable{"text_in_integer_cell",
                             std::string(kBallsHeader) + "1,A,false,0,cheap\n",
                             {"line 3", "column \"unlock_price\"", "\"cheap\" is not a 32-bit integer"}},
                    BadTable{"short_record_leaves_integer_empty",
                             std::string(kBallsHeader) + "1,A,false\n",
                             {"line 3", "column \"unlock_type\"", "an empty cell"}},
                    BadTable{"bad_boolean",
                             std::string(kBallsHeader) + "1,A,yes,0,1\n",
                             {"line 3", "column \"is_unlock\"", "\"yes\" is not a boolean"}},
                    BadTable{"duplicate_key",
                             std::string(kBallsHeader) + "1,A,false,0,1\n2,B,false,0,1\n1,C,false,0,1\n",
                             {"line 5", "duplicate key \"1\"", "first on line 3"}},
                    BadTable{"duplicate_key_by_value",
                             std::string(kBallsHeader) + "07,A,false,0,1\n7,B,false,0,1\n",
                             {"duplicate key \"7\""}},
                    BadTable{"unknown_column",
                             "id,name,colour\nnote\n1,A,red\n",
                             {"header column 3 \"colour\" names no field of balls",
                              "id, name, is_unlock, unlock_type, unlock_price"}},
                    BadTable{"cell_beyond_the_header",
                             std::string(kBallsHeader) + "1,A,false,0,1,extra\n",
                             {"header column 6 has no name"}},
                    BadTable{"repeated_column",
                             "id,name,name\nnote\n1,A,B\n",
                             {"header column 3 \"name\" repeats column 2"}},
                    BadTable{"broken_quotes",
                             std::string(kBallsHeader) + "1,A,false,0,1\n2,\"B,x\"y,false,0,1\n",
                             {"line 4", "数据格式有问题"}},
                    BadTable{"unclosed_quote",
                             std::string(kBallsHeader) + "1,\"A,false,0,1\n",
                             {"line 3", "CSV文件的格式有错误"}}),
    [](const testing::TestParamInfo<BadTable>& info) { return std::string(info.param.label); });

TEST_F(ConfigTables, AMissingTableSaysWhereItWasLookedFor) {
  // No table is written here. The second piece is the start of the temporary folder's name, so the
  // message has to include the directory that was searched.
  EXPECT_THAT(loadFailure<skys>(),
              AllOf(HasSubstr("config table \"Excels/skys\" not found"), HasSubstr("rr_config_tables_")));
}

TEST_F(ConfigTables, GetConfigDataFindsARowByItsKeyText) {
  writeTable("balls", std::string(kBallsHeader) + "1,A,false,0,1\n2,B,false,0,2\n3,C,false,0,3\n");
  rr::log::Capture log;
  auto row = GameConfigDataBase::GetConfigData<balls>("2");
  EXPECT_EQ(row->name, "B");
  // The same object as in the full list, not a copy, so a change made through one is seen through
  // the other.
  EXPECT_EQ(row, GameConfigDataBase::GetConfigDatas<balls>()[1]);
  EXPECT_TRUE(log.contains("test  (2)3"));
  // An unknown key raises an error that quotes it; a caller does not get a null row to check for.
  try {
    GameConfigDataBase::GetConfigData<balls>("4");
    ADD_FAILURE() << "found a missing key";
  } catch (const ConfigDataError& e) {
    EXPECT_THAT(e.what(), HasSubstr("no this config"));
    EXPECT_THAT(e.what(), HasSubstr("\"4\""));
  }
}

TEST_F(ConfigTables, AFileNameOtherThanTheClassNameAndAMismatchedReuse) {
  writeTable("balls", std::string(kBallsHeader) + "1,A,false,0,1\n");
  // The given name replaces the class name for the file, and the rows are cached under that file
  // name as skys.
  auto skies = GameConfigDataBase::GetConfigDatas<skys>("balls");
  ASSERT_EQ(skies.size(), 1u);
  EXPECT_EQ(skies[0]->name, "A");
  // The cached rows have another type, so handing them out as balls is refused even though the
  // columns would fit.
  EXPECT_THAT(loadFailure<balls>(),
              HasSubstr("config table \"Excels/balls\" was loaded with another row class than balls"));
}

TEST_F(ConfigTables, WiderFieldTypesAndTheUnsupportedOne) {
  writeTable("wide_rows", "id,steps,flag,ratio\nnote\n9000000000,\"1,2,3\",TRUE,0.5\n-1,4,false,\n");
  rr::log::Capture log;
  GameConfigDataBase::ReadConfigData<WideRow>();  // the file name comes from getFilePath()
  auto rows = GameConfigDataBase::GetConfigDatas<WideRow>("wide_rows");
  ASSERT_EQ(rows.size(), 2u);
  // Nine thousand million does not fit into 32 bits, so this fails if the value passes through the
  // narrower conversion.
  EXPECT_EQ(rows[0]->id, 9000000000LL);
  EXPECT_EQ(rows[0]->steps, (std::vector<std::int32_t>{1, 2, 3}));
  EXPECT_TRUE(rows[0]->flag);
  // The cell says 0.5, but the type has no conversion, so the initial value stays and the row is
  // still loaded.
  EXPECT_FLOAT_EQ(rows[0]->ratio, 0.25f);
  // Logged once for each of the two rows, also for the second, whose ratio cell is empty.
  EXPECT_EQ(log.count("error data type"), 2u);
  // The key text is matched against the wide id, and the file name has to be passed again because
  // it differs from the class name.
  EXPECT_EQ(GameConfigDataBase::GetConfigData<WideRow>("-1", "wide_rows"), rows[1]);
}

TEST(ConfigClassName, IsTheUnqualifiedClassName) {
  EXPECT_EQ(GameConfigDataBase::ConfigClassName(typeid(balls)), "balls");
  EXPECT_EQ(GameConfigDataBase::ConfigClassName(typeid(LanguageConfig)), "LanguageConfig");
  // Both the unnamed and the inner namespace are left out, so the default file name does not
  // depend on where a row class is declared.
  EXPECT_EQ(GameConfigDataBase::ConfigClassName(typeid(nested::Scoped)), "Scoped");
}

}  // namespace
