// Turns SDL events into the engine's input: pointer in drawable pixels from the lower left, touches,
// keys by name, window focus as application pause, and quit.
#pragma once
#include <SDL.h>

#include <map>
#include <string>

namespace rr {

class Engine;

class SdlInput {
 public:
  // Window size in points and drawable size in pixels (they differ on high-DPI screens).
  void setSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);
  // Feeds one event to `engine`. Returns false for events it does not use.
  bool handle(const SDL_Event& event, Engine& engine);
  // The engine's key name for an SDL key ("space", "a", "left shift", "f1").
  static std::string keyName(SDL_Keycode key);

 private:
  int fingerIndex(SDL_FingerID finger, bool began);

  float scaleX_ = 1, scaleY_ = 1;
  int drawableWidth_ = 540, drawableHeight_ = 960;
  std::map<SDL_FingerID, int> fingers_;
  bool minimised_ = false, focused_ = true;
};

}  // namespace rr
