/*
 * Resolves a key to a picture path in the current language, loads it through the asset cache and
 * hands it to the image on the same node. Nothing refreshes between enables, so a changed language
 * or key shows only at the next one.
 */
#include "screens/localized_picture.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/ui_image.hpp"
#include "shell/localization/localization_mgr.hpp"
#include "shell/resources/res_mgr.hpp"

void LocalizedPicture::onEnable() {
  rr::UiImage* image = gameObject()->getComponent<rr::UiImage>();
  if (!image) return;
  std::shared_ptr<rr::Sprite> picture;
  if (std::optional<std::string> path = LocalizationMgr::Instance()->GetValueByKey(key))
    picture = ResMgr::Instance()->GetAssetCache<rr::Sprite>(LocalizationMgr::kImageFolder + *path);
  image->setSprite(picture);
  // Set both ways, so an image switched off for want of a picture comes back once a later enable
  // finds one.
  image->setEnabled(picture != nullptr);
}

void LocalizedPicture::describeFields(rr::FieldList<LocalizedPicture>& f) {
  f.add("key", &LocalizedPicture::key);
}
