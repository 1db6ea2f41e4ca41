// The row classes of the shipped design tables: ball skins, skies, lucky-wheel sectors, localised texts.
#pragma once
#include <cstdint>
#include <string>

#include "shell/config/game_config_data_base.hpp"

// Columns shared by the ball and sky tables. `unlock_type`: 0 coins, 1 rewarded video,
// 2 lucky wheel, 3 chest.
class UnlockableConfigRow : public GameConfigDataBase {
 public:
  std::int32_t id = 0;
  std::string name;  // resource name of the ball template or sky material
  bool is_unlock = false;
  std::int32_t unlock_type = 0;
  std::int32_t unlock_price = 0;  // coins

 protected:
  template <class Row>
  static void describeUnlockFields(ConfigFieldList<Row>& f) {
    f.add("id", &Row::id);
    f.add("name", &Row::name);
    f.add("is_unlock", &Row::is_unlock);
    f.add("unlock_type", &Row::unlock_type);
    f.add("unlock_price", &Row::unlock_price);
  }
};

class balls : public UnlockableConfigRow {
 public:
  std::string getFilePath() const override { return "balls"; }
  static void describeFields(ConfigFieldList<balls>& f) { describeUnlockFields(f); }
};

class skys : public UnlockableConfigRow {
 public:
  std::string getFilePath() const override { return "skys"; }
  static void describeFields(ConfigFieldList<skys>& f) { describeUnlockFields(f); }
};

// One sector of the lucky wheel. `awardType`: 1 the wheel ball, 2 the wheel sky, else `awardNum` coins.
class Turntable : public GameConfigDataBase {
 public:
  std::int32_t id = 0;
  std::string name;
  std::int32_t awardType = 0;
  std::int32_t awardNum = 0;

  std::string getFilePath() const override { return "Turntable"; }
  static void describeFields(ConfigFieldList<Turntable>& f) {
    f.add("id", &Turntable::id);
    f.add("name", &Turntable::name);
    f.add("awardType", &Turntable::awardType);
    f.add("awardNum", &Turntable::awardNum);
  }
};

// One localised key: the image path below "UGUI/UI_Images/" in each language.
class LanguageConfig : public GameConfigDataBase {
 public:
  std::string key;
  std::string Unspecified;
  std::string ChineseSimplified;
  std::string ChineseTraditional;
  std::string English;

  std::string getFilePath() const override { return "LanguageConfig"; }
  static void describeFields(ConfigFieldList<LanguageConfig>& f) {
    f.add("key", &LanguageConfig::key);
    f.add("Unspecified", &LanguageConfig::Unspecified);
    f.add("ChineseSimplified", &LanguageConfig::ChineseSimplified);
    f.add("ChineseTraditional", &LanguageConfig::ChineseTraditional);
    f.add("English", &LanguageConfig::English);
  }
};
