// The player's whole progress as one record, and its stored JSON form.
#pragma once
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// A stored text that is not a save record; the message says which member is wrong and how.
class SaveDataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Fields in the order of the stored JSON members. A value-initialised record holds the zero values
// (0, false, null) that members missing from a stored text take; SetDefult gives a first run's record.
class SaveData {
 public:
  std::int32_t DateVersions = 0;
  std::int32_t Coin = 0;
  std::int32_t Key = 0;
  std::int32_t BigBoxValue = 0;
  std::int32_t BallNum = 0;
  std::int32_t OutLevel = 0;
  std::int32_t CurLevel = 0;
  std::int32_t ballIndex = 0;
  // "True,False,..." one word per table row; null until the launch builds them.
  std::optional<std::string> ballLockArr;
  std::optional<std::string> skyBoxLockArr;
  std::int32_t skyboxIndex = 0;
  bool isMusic = false;
  bool isSound = false;
  bool isShake = false;
  // Local time of the last free wheel spin, "MM/dd/yyyy HH:mm:ss".
  std::optional<std::string> TurntableDay;
  std::int32_t NoVideoNum = 0;
  std::int32_t OutTurntableNum = 0;

  static constexpr const char* kDefaultTurntableDay = "03/29/2022 15:57:12";

  void SetDefult();

  // Compact JSON: members in field order, strings in printable ASCII with \u escapes for the rest.
  static std::string GetJson(const SaveData& data);
  // Members are matched by name, unknown ones ignored; throws SaveDataError for text that is not
  // a JSON object or a member of the wrong kind.
  static SaveData BeJson(std::string_view json);
  // The same over `base`: members missing from the text keep base's values, and their names are
  // added to `missingMembers` when given.
  static SaveData BeJson(std::string_view json, const SaveData& base,
                         std::vector<std::string>* missingMembers = nullptr);

  friend bool operator==(const SaveData&, const SaveData&) = default;
};
