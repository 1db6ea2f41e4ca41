// The program's window: SDL2 with an OpenGL 3.3 core context (falling back to SDL's offscreen EGL
// driver where no display exists), its renderer, and its events feeding the engine.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/image/image.hpp"
#include "engine/render/sdl_input.hpp"

namespace rr {

class Engine;

struct WindowConfig {
  int width = 540;
  int height = 960;
  std::string title = "railroller";
  bool hidden = false;  // for tests and screenshots that need no visible window
  bool vsync = true;
  // Shaders are prepared (RenderSystem::prepareShaders) on a thread of their own, in a second context
  // of the window's format, while the window's renderer only draws the loading screen; when they are
  // ready, that context takes over the window. Otherwise the window's renderer prepares them a
  // little each frame.
  bool prepareShadersAside = false;
};

class GameWindow {
 public:
  // Opens the window and its context, attaches a renderer to `engine` and installs the event pump as
  // the engine's input poller. Throws std::runtime_error with SDL's reason when no GL context can be made.
  static std::unique_ptr<GameWindow> open(Engine& engine, const WindowConfig& config);
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  int drawableWidth() const { return drawableWidth_; }
  int drawableHeight() const { return drawableHeight_; }
  std::string videoDriver() const;
  std::string glRenderer() const;
  // Reads SDL's pending events into the engine (the engine calls this at the start of each frame).
  void pumpEvents();
  // Once, after the prepared context took over the window: the thread's time.
  struct HandOver {
    double milliseconds = 0;
  };
  std::optional<HandOver> takeHandOver() { return std::exchange(handedOver_, std::nullopt); }
  // Shows the drawn frame.
  void present();
  // Fills the window with one colour and shows it (before the first frame is drawn).
  void showColor(float r, float g, float b);
  // Waits until the GPU (or the software rasteriser) has finished the frame, for timing.
  void finish();
  // The frame as drawn (before present), top row first.
  std::optional<Image> capture();

 private:
  explicit GameWindow(Engine& engine);
  void refreshSizes();
  struct Aside;
  void openAside();
  void startAside();
  // Gives the window to the prepared context and its renderer (or, when preparing failed, lets the
  // window's renderer prepare them).
  void handOver();
  void closeAside();

  Engine& engine_;
  struct SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool vsync_ = true;
  std::unique_ptr<Aside> aside_;
  std::optional<HandOver> handedOver_;
  SdlInput input_;
  int drawableWidth_ = 0, drawableHeight_ = 0;
};

// Shows `message` in a window of its own with an OK button and waits for the player to close it;
// false when no window can be shown (no display). For errors that end the program.
bool showErrorWindow(const std::string& title, const std::string& message);

}  // namespace rr
