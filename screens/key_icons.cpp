// Key icons.
#include "screens/key_icons.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/ui/ui_image.hpp"
#include "shell/ui/ui_ctrl.hpp"

void ShowKeyIcons(UI_ctrl& screen, rr::GameObject* root, int keys, const char* on, const char* off) {
  rr::Transform* row = root->transform();
  // Two keys give on, on, off; zero or fewer light none. A child without an image is skipped but
  // still uses up its place.
  for (int i = 0; i < 3 && i < row->childCount(); ++i)
    if (auto* image = row->child(i)->gameObject()->getComponent<rr::UiImage>())
      image->setSprite(screen.updateSprite(i < keys ? on : off));
}
