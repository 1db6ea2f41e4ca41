// The localisation map: built once at launch, read by screens when they are created.
#include "shell/localization/localization_mgr.hpp"

#include <stdexcept>

#include "engine/log/format.hpp"
#include "shell/config/config_rows.hpp"

// Keeps one column of the LanguageConfig table as a map from key to text and answers lookups from
// that map alone. Setting the language only stores it and runs the callback, so new texts need the
// language set first and LoadCSV after it, which picks each row's column by m_Language.
void LocalizationMgr::Language(LanguageType language) {
  m_Language = language;
  if (ChangeLanguage) ChangeLanguage();
}

void LocalizationMgr::LoadCSV() {
  // Filled aside and moved in at the end, so a throw while reading rows leaves the old map whole.
  std::unordered_map<std::string, std::optional<std::string>> dic;
  for (const auto& row : GameConfigDataBase::GetConfigDatas<LanguageConfig>())
    dic.insert_or_assign(row->key, GetValueByLanguageType(*row));
  ConfigDic = std::move(dic);
}

std::optional<std::string> LocalizationMgr::GetValueByLanguageType(const LanguageConfig& row) const {
  switch (m_Language) {
    case LanguageType::ChineseSimplified:
      return row.ChineseSimplified;
    case LanguageType::ChineseTraditional:
      return row.ChineseTraditional;
    case LanguageType::English:
      return row.English;
    default:
      break;
  }
  int value = static_cast<int>(m_Language);
  if (value > kLastLanguageType)
    throw std::out_of_range(
        rr::format("language {} is out of range: languages run from 0 to {}", value, kLastLanguageType));
  return std::nullopt;
}

std::optional<std::string> LocalizationMgr::GetValueByKey(const std::string& key) const {
  auto found = ConfigDic.find(key);
  // A key can also be present with a null value, so null does not tell the caller which case it
  // was.
  if (found == ConfigDic.end()) return std::nullopt;
  return found->second;
}

rr::Routine LocalizationMgr::LoadLanguageConfig() {
  co_await rr::WaitForEndOfFrame();
  LoadCSV();
}
