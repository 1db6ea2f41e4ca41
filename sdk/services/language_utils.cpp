// LanguageUtils: one variant shown, the other hidden.
#include "sdk/services/language_utils.hpp"

#include "engine/core/game_object.hpp"
#include "sdk/services/orvo_utils_services.hpp"

namespace OrvoAdComponent {

// Any language other than exactly "zh" gets the English variant. Both objects are set explicitly,
// so their active states in the template do not matter.
void LanguageUtils::start() {
  const bool chinese = OrvoUtilsServices::curLanguage() == "zh";
  if (obj_en) obj_en->setActive(!chinese);
  if (obj_zh) obj_zh->setActive(chinese);
}

void LanguageUtils::describeFields(rr::FieldList<LanguageUtils>& f) {
  f.add("obj_en", &LanguageUtils::obj_en).add("obj_zh", &LanguageUtils::obj_zh);
}

}  // namespace OrvoAdComponent
