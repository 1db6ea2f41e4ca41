// Pointer, touch and key input: the per-frame state game code reads, and the injection API
// that the window back end, QA scripts and tests feed it through.
#pragma once
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/math/math.hpp"

namespace rr {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position{0, 0};       // pixels, origin bottom left
  Vector2 deltaPosition{0, 0};  // pixels moved since the last frame
  TouchPhase phase = TouchPhase::Began;
};

// One injection from outside, as a recording keeps it and a replay gives it back.
struct InputEvent {
  enum class Kind { MouseMove, MouseButton, MouseAxes, Key, Touch, ScreenSize };
  Kind kind = Kind::MouseMove;
  float x = 0, y = 0;  // position, axes, or screen size
  int code = 0;        // mouse button, finger id
  bool down = false;
  TouchPhase phase = TouchPhase::Began;
  std::string key;
};

// Key codes are names: "space", "escape", "a", "left", "return", "f1", ...
class InputState {
 public:
  // Pixel movement to "Mouse X"/"Mouse Y" axis units (a desktop mouse's usual sensitivity).
  static constexpr float kMouseAxisPerPixel = 0.1f;

  // Frame boundary: clears the down/up edges and the axes, ages the touches.
  void beginFrame();

  void injectMouseMove(Vector2 position);
  void injectMouseButton(int button, bool down);
  // Axis movement without a position change (a script's swipe).
  void injectMouseAxes(float axisX, float axisY);
  void injectKey(std::string_view key, bool down);
  // Finger state; a began touch also drives the mouse when it is the first finger, as on a phone.
  void injectTouch(int fingerId, TouchPhase phase, Vector2 position);
  void setScreenSize(int width, int height);
  // Gives back a recorded injection.
  void apply(const InputEvent& event);

  // The journal sees each injection made while the frame polls its input (the window's events, a
  // script's driver), not those that game code makes later in the frame (the bot's, which a replay
  // makes again itself). The engine marks the poll.
  void setJournal(std::function<void(const InputEvent&)> journal) { journal_ = std::move(journal); }
  void setPolling(bool polling) { polling_ = polling; }

  bool mouseButton(int button) const;
  bool mouseButtonDown(int button) const;
  bool mouseButtonUp(int button) const;
  Vector2 mousePosition() const { return mousePosition_; }
  float axis(std::string_view name) const;  // "Mouse X", "Mouse Y"; 0 for others
  int touchCount() const;
  Touch touch(int index) const;
  bool key(std::string_view name) const;
  bool keyDown(std::string_view name) const;
  bool keyUp(std::string_view name) const;
  bool anyKey() const;
  // A keyboard key is held (the mouse buttons left out).
  bool anyKeyboardKey() const { return !keysHeld_.empty(); }
  bool multiTouchEnabled() const { return multiTouch_; }
  void setMultiTouchEnabled(bool enabled) { multiTouch_ = enabled; }
  int screenWidth() const { return screenWidth_; }
  int screenHeight() const { return screenHeight_; }
  // Pixels along each edge that a notch, a rounded corner or a system bar covers.
  struct Insets {
    float left = 0, top = 0, right = 0, bottom = 0;
    friend bool operator==(const Insets&, const Insets&) = default;
  };
  void setSafeAreaInsets(Insets insets) { safeInsets_ = insets; }
  Insets safeAreaInsets() const { return safeInsets_; }

 private:
  std::array<bool, 3> held_{}, down_{}, up_{};
  Vector2 mousePosition_{0, 0};
  float axisX_ = 0, axisY_ = 0;
  std::unordered_set<std::string> keysHeld_, keysDown_, keysUp_;
  std::vector<Touch> touches_;
  bool multiTouch_ = true;
  int screenWidth_ = 540, screenHeight_ = 960;
  Insets safeInsets_;
  std::function<void(const InputEvent&)> journal_;
  bool polling_ = false;
  int depth_ = 0;  // injections made by an injection are not journalled again
  void note(const InputEvent& event);
  struct Nested {
    explicit Nested(int& depth) : depth_(depth) { ++depth_; }
    ~Nested() { --depth_; }
    int& depth_;
  };
};

// Read access for game code, on the current engine.
class Input {
 public:
  static bool getMouseButton(int button);
  static bool getMouseButtonDown(int button);
  static bool getMouseButtonUp(int button);
  static Vector2 mousePosition();
  static float getAxis(std::string_view name);
  static int touchCount();
  static Touch getTouch(int index);
  static bool getKey(std::string_view name);
  static bool getKeyDown(std::string_view name);
  static bool getKeyUp(std::string_view name);
  static bool anyKey();
  static bool anyKeyboardKey();
  static bool multiTouchEnabled();
  static void setMultiTouchEnabled(bool enabled);
};

class Screen {
 public:
  static int width();
  static int height();
  // What of the screen is free of notches and system bars, as edge insets in pixels.
  static InputState::Insets safeAreaInsets();
};

}  // namespace rr
