// Maps localisation keys to the image path of the current language, from the LanguageConfig table.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/routine/routine.hpp"
#include "shell/framework/singleton.hpp"
#include "shell/localization/language_type.hpp"

class LanguageConfig;

class LocalizationMgr : public SingletonMono<LocalizationMgr> {
 public:
  // Folder of the localised images; a value is a path below it.
  static constexpr const char* kImageFolder = "UGUI/UI_Images/";

  // Key to value in the current language; null where the language has no column.
  std::unordered_map<std::string, std::optional<std::string>> ConfigDic;
  LanguageType m_Language = LanguageType::ChineseSimplified;
  // Run after every assignment of the language.
  std::function<void()> ChangeLanguage;

  LanguageType Language() const { return m_Language; }
  // Stores the language and runs ChangeLanguage; the map keeps its values until LoadCSV.
  void Language(LanguageType language);

  // Rebuilds ConfigDic from every LanguageConfig row in file order. Table errors propagate.
  void LoadCSV();
  // The row's text for the current language; null for a language without a column. Throws
  // std::out_of_range for a value that is no language.
  std::optional<std::string> GetValueByLanguageType(const LanguageConfig& row) const;
  // Null for a key that is not in the table.
  std::optional<std::string> GetValueByKey(const std::string& key) const;
  // Waits for the end of the current frame, then does what LoadCSV does.
  rr::Routine LoadLanguageConfig();
};
