// One running engine: scene, clock, input, routines, resources, plug-in systems, and the frame loop.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/assets/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/input/input.hpp"
#include "engine/routine/routine_scheduler.hpp"
#include "engine/time/time.hpp"

namespace rr {

// A module of the engine that takes part in the frame (physics, tweens, UI events, rendering...).
// Systems run in ascending `order()` within each phase.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual int order() const { return 0; }
  // The defaults note that the class does not take that phase, so that the frame loop calls it no
  // more (most systems take one or two of the six, and each is asked every frame).
  // After input was polled: host messages, pointer events.
  virtual void onFrameBegin() { skipped_ |= kFrameBegin; }
  // After the components' fixed update.
  virtual void onFixedStep(float /*dt*/) { skipped_ |= kFixedStep; }
  // After the components' update and the routines.
  virtual void onUpdate() { skipped_ |= kUpdate; }
  // After the components' late update.
  virtual void onLateUpdate() { skipped_ |= kLateUpdate; }
  virtual void onRender() { skipped_ |= kRender; }
  // After end-of-frame routines, before deferred destroys.
  virtual void onFrameEnd() { skipped_ |= kFrameEnd; }
  virtual void onApplicationPause(bool /*paused*/) {}

  enum Phase : std::uint8_t {
    kFrameBegin = 1,
    kFixedStep = 2,
    kUpdate = 4,
    kLateUpdate = 8,
    kRender = 16,
    kFrameEnd = 32,
  };
  // The phases whose default this system ran: it is not called for them again.
  std::uint8_t skippedPhases() const { return skipped_; }

 private:
  std::uint8_t skipped_ = 0;
};

struct EngineOptions {
  std::filesystem::path dataRoot = "data";
  std::string startScene = "Scenes/Start";
  double fixedDelta = 0.02;
  // Real time follows the frame deltas given to tick() (deterministic) instead of the wall clock.
  bool deterministicClock = true;
};

class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine the static facades (Time, Input, GameObject::find...) talk to: the latest created.
  // Inline: game code asks for it many times a frame (every Time query does).
  static Engine& current() {
    if (!current_) noEngine();
    return *current_;
  }
  static bool exists() { return current_ != nullptr; }

  const EngineOptions& options() const { return options_; }
  Scene& scene() { return *scene_; }
  TimeState& time() { return time_; }
  const TimeState& time() const { return time_; }
  InputState& input() { return input_; }
  RoutineScheduler& routines() { return routines_; }
  Resources& resources() { return resources_; }
  double realtimeSinceStartup() const;

  // One frame of `unscaledDelta` seconds, in the engine's fixed phase order.
  void tick(double unscaledDelta);
  void runFrames(int count, double frameDelta = 1.0 / 60.0);
  // Runs frames until `seconds` of unscaled time passed (at least one frame).
  void runFor(double seconds, double frameDelta = 1.0 / 60.0);

  // Get or create the system of type S (default constructible or taking Engine&).
  template <class S>
  S& system() {
    if (EngineSystem* found = findSystem(typeid(S))) return static_cast<S&>(*found);
    std::unique_ptr<S> created;
    if constexpr (std::is_constructible_v<S, Engine&>)
      created = std::make_unique<S>(*this);
    else
      created = std::make_unique<S>();
    S& ref = *created;
    addSystem(typeid(S), std::move(created));
    return ref;
  }
  template <class S>
  S* findSystem() {
    return static_cast<S*>(findSystem(typeid(S)));
  }

  // Polls platform input at the start of each frame (the window back end installs one).
  void setInputPoller(std::function<void()> poller) { inputPoller_ = std::move(poller); }

  void notifyApplicationPause(bool paused);
  bool applicationPaused() const { return paused_; }

  void requestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  // Ends the run because the program cannot go on: logs `message` (a "where: what" line), keeps the
  // first such message for the run loop to show, and asks to quit; the program then exits non-zero.
  void fail(const std::string& message);
  const std::optional<std::string>& failure() const { return failure_; }

  // Instantiates the start scene's objects as roots; false (logged) when there is no start scene.
  bool loadStartScene();
  // Destroys every object not kept alive with dontDestroyOnLoad and loads the start scene again.
  void reloadStartScene();

 private:
  [[noreturn]] static void noEngine();
  // The engine the facades talk to, and the clock Time reads.
  static void makeCurrent(Engine* engine) {
    current_ = engine;
    Time::current_ = engine ? &engine->time_ : nullptr;
  }
  EngineSystem* findSystem(std::type_index type);
  void addSystem(std::type_index type, std::unique_ptr<EngineSystem> system);
  // Calls `fn` on every system that takes `phase` (0: every system).
  template <class Fn>
  void eachSystem(std::uint8_t phase, Fn&& fn);

  EngineOptions options_;
  TimeState time_;
  InputState input_;
  Resources resources_;
  RoutineScheduler routines_;
  std::unique_ptr<Scene> scene_;
  std::vector<std::pair<std::type_index, std::unique_ptr<EngineSystem>>> systems_;
  // The systems a phase walks, in order; rebuilt only when a system joins, outside any phase.
  std::vector<EngineSystem*> phaseList_;
  bool phaseListStale_ = false;
  std::optional<std::uint8_t> phasesTaken_;  // the phases a system of phaseList_ takes; none: to find
  int phaseDepth_ = 0;
  std::function<void()> inputPoller_;
  double realClock_ = 0;
  double wallStart_ = 0;
  bool paused_ = false;
  bool quitRequested_ = false;
  bool reloadRequested_ = false;
  std::optional<std::string> failure_;
  Engine* previous_ = nullptr;
  static inline Engine* current_ = nullptr;
};

}  // namespace rr
