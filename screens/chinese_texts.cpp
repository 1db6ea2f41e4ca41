/*
 * Joins the build's language switch with the language chosen at launch; either one not being
 * Chinese gives false.
 */
#include "screens/chinese_texts.hpp"

#include "shell/common/my_gamemanager.hpp"
#include "shell/localization/localization_mgr.hpp"

bool ShowsChineseOnlyTexts() {
  // Tested first, so other builds return without asking LocalizationMgr.
  if (MyGamemanager::language != Language::Chinese) return false;
  const LanguageType chosen = LocalizationMgr::Instance()->Language();
  return chosen == LanguageType::ChineseSimplified || chosen == LanguageType::ChineseTraditional;
}
