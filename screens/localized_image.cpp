// Localised text images.
#include "screens/localized_image.hpp"

#include "engine/ui/ui_image.hpp"
#include "shell/localization/localization_mgr.hpp"
#include "shell/ui/ui_ctrl.hpp"

// The path must name an existing object; one without an image passes null on, which the other
// overload ignores.
void SetLocalizedImage(UI_ctrl& screen, const std::string& viewPath, const std::string& key) {
  SetLocalizedImage(screen, screen.viewObject(viewPath)->getComponent<rr::UiImage>(), key);
}

void SetLocalizedImage(UI_ctrl& screen, rr::UiImage* image, const std::string& key) {
  if (!image) return;
  std::optional<std::string> value = LocalizationMgr::Instance()->GetValueByKey(key);
  // The sprite is set even when the key is missing, so this call never skips the update.
  image->setSprite(screen.updateLanguage(value.value_or("")));
}
