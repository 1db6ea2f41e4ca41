// Text images of the current language on a screen's nodes.
#pragma once
#include <string>

class UI_ctrl;
namespace rr {
class UiImage;
}

// The image at `viewPath` of the screen shows the localised picture of `key` (none when the key is
// missing or has no picture, as the table leaves it).
void SetLocalizedImage(UI_ctrl& screen, const std::string& viewPath, const std::string& key);
// The same for an image the screen already holds (nothing for null).
void SetLocalizedImage(UI_ctrl& screen, rr::UiImage* image, const std::string& key);
