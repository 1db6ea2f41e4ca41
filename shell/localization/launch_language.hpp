// The launch's language choice: the device's system language picks the localisation column.
#pragma once
#include "engine/platform/device.hpp"
#include "shell/localization/language_type.hpp"

// Chinese (unspecified or Simplified) -> ChineseSimplified, Traditional -> ChineseTraditional,
// anything else -> English.
LanguageType LanguageTypeForSystemLanguage(rr::SystemLanguage language);
// Sets LocalizationMgr's language from the device and loads the table; returns the choice.
LanguageType ChooseLaunchLanguage();
