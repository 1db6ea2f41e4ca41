// SDL event translation.
#include "engine/render/sdl_input.hpp"

#include <algorithm>
#include <cctype>

#include "engine/core/engine.hpp"

namespace rr {

// Translates one SDL event at a time into calls on the engine's input state, or into quit and
// pause requests. The sizes set here drive the conversion of positions, so they must be updated
// whenever the window or its drawable changes. Fingers keep a small number from touch down to
// touch up, and the window flags last between events because pause depends on both.
void SdlInput::setSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
  drawableWidth_ = std::max(1, drawableWidth);
  drawableHeight_ = std::max(1, drawableHeight);
  scaleX_ = static_cast<float>(drawableWidth_) / std::max(1, windowWidth);
  scaleY_ = static_cast<float>(drawableHeight_) / std::max(1, windowHeight);
}

std::string SdlInput::keyName(SDL_Keycode key) {
  std::string name = SDL_GetKeyName(key);
  // tolower needs a value in unsigned char range; a plain char could be negative for the bytes of
  // a non-ASCII key name.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  return name;
}

int SdlInput::fingerIndex(SDL_FingerID finger, bool began) {
  auto it = fingers_.find(finger);
  if (it != fingers_.end()) return it->second;
  if (!began) return -1;
  // The lowest free number, as phones number fingers.
  int id = 0;
  // Tries 0, 1, 2 and so on until no finger holds the number: with 0 and 2 in use, the new finger
  // gets 1.
  for (bool taken = true; taken; ++id) {
    taken = std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& f) { return f.second == id; });
    if (!taken) break;
  }
  fingers_[finger] = id;
  return id;
}

bool SdlInput::handle(const SDL_Event& e, Engine& engine) {
  InputState& in = engine.input();
  auto pixel = [this](float x, float y) {
    // SDL's y grows downwards, so it is flipped after scaling. With a scale of 2 and a drawable
    // height of 960, (10, 20) becomes (20, 920).
    return Vector2{x * scaleX_, static_cast<float>(drawableHeight_) - y * scaleY_};
  };
  switch (e.type) {
    case SDL_QUIT:
      engine.requestQuit();
      return true;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return false;  // touches arrive as finger events
      in.injectMouseMove(pixel(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) return false;
      int button = e.button.button == SDL_BUTTON_LEFT     ? 0
                   : e.button.button == SDL_BUTTON_RIGHT  ? 1
                   : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                          : -1;
      if (button < 0) return false;
      // The pointer moves first, so that the button change is reported at the place of the click.
      in.injectMouseMove(pixel(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      in.injectMouseButton(button, e.type == SDL_MOUSEBUTTONDOWN);
      return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      bool began = e.type == SDL_FINGERDOWN;
      int id = fingerIndex(e.tfinger.fingerId, began);
      // A move or release of a finger whose touch down was not seen has no number and is dropped.
      if (id < 0) return false;
      // Finger positions come as fractions of the window, so they take the drawable size and not
      // the scale factors.
      Vector2 p{e.tfinger.x * static_cast<float>(drawableWidth_),
                (1.0f - e.tfinger.y) * static_cast<float>(drawableHeight_)};
      TouchPhase phase = began                    ? TouchPhase::Began
                         : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                  : TouchPhase::Moved;
      in.injectTouch(id, phase, p);
      // Only now may the number be reused; the Ended touch above still needed it.
      if (e.type == SDL_FINGERUP) fingers_.erase(e.tfinger.fingerId);
      return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (e.key.repeat) return true;
      in.injectKey(keyName(e.key.keysym.sym), e.type == SDL_KEYDOWN);
      return true;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
          minimised_ = true;
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
          minimised_ = false;
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          focused_ = false;
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          focused_ = true;
          break;
        default:
          return false;
      }
      // Both flags count: a restored window stays paused until it also has the focus.
      engine.notifyApplicationPause(minimised_ || !focused_);
      return true;
    default:
      return false;
  }
}

}  // namespace rr
