// Called by Procedure_Launch before anything asks for a localised image.
#include "shell/localization/launch_language.hpp"

#include "shell/localization/localization_mgr.hpp"

// Picks the game's language from the device's system language, hands it to LocalizationMgr and has
// that manager load its CSV. Languages other than the Chinese ones become English.
LanguageType LanguageTypeForSystemLanguage(rr::SystemLanguage language) {
  switch (language) {
    // Chinese without a stated script counts as simplified.
    case rr::SystemLanguage::Chinese:
    case rr::SystemLanguage::ChineseSimplified:
      return LanguageType::ChineseSimplified;
    case rr::SystemLanguage::ChineseTraditional:
      return LanguageType::ChineseTraditional;
    default:
      return LanguageType::English;
  }
}

LanguageType ChooseLaunchLanguage() {
  LocalizationMgr* mgr = LocalizationMgr::Instance();
  mgr->Language(LanguageTypeForSystemLanguage(rr::Device::systemLanguage()));
  mgr->LoadCSV();
  return mgr->Language();
}
