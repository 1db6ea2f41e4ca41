// The P-key capture: after the frame is drawn, read it back and show it.
#include "dev/screen_shot.hpp"

#include <optional>

#include "engine/assets/sprite.hpp"
#include "engine/input/input.hpp"
#include "engine/log/log.hpp"
#include "engine/render/render_system.hpp"
#include "engine/ui/ui_image.hpp"

// Copies the drawn screen into a texture when P goes down. start fills `texture` with a clear
// image of the screen's size, so that it is set before the first capture. update starts the
// capture routine, which waits for the end of the frame, reads the screen back and replaces both
// the texture and the picture on img.
void ScreenShot::start() {
  rr::Image blank;
  blank.width = rr::Screen::width();
  blank.height = rr::Screen::height();
  blank.rgba.assign(static_cast<std::size_t>(blank.width) * blank.height * 4, 0);
  texture = rr::Texture::create(std::move(blank), "ScreenShot");
}

void ScreenShot::update() {
  // capturing_ holds from the key press until the frame's end, so two captures never wait at once.
  if (!capturing_ && rr::Input::getKeyDown("p")) startRoutine(capture());
}

rr::Routine ScreenShot::capture() {
  capturing_ = true;
  // Reading earlier would copy a frame that isn't fully drawn yet.
  co_await rr::WaitForEndOfFrame();
  capturing_ = false;
  std::optional<rr::Image> shot = rr::RenderSystem::current().readScreen();
  // On failure the previous texture and picture stay in place.
  if (!shot) {
    rr::log::warn("ScreenShot: nothing was drawn to copy (no window)");
    co_return;
  }
  texture = rr::Texture::create(std::move(*shot), "ScreenShot");
  // The texture is kept even when no img is set; the sprite's rect spans all of it.
  if (rr::UiImage* image = img.get())
    image->setSprite(rr::Sprite::create(texture, rr::Rect{0, 0, static_cast<float>(texture->width()),
                                                          static_cast<float>(texture->height())}));
  rr::log::info("write a pic");
}
