// The SDK's scheduler of delayed and repeated calls on game time, stepped once per frame by one routine.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace rr {
class GameObject;
}

namespace OrvoAdComponent {

// A callback with an identity, so that CallerLate can tell a repeated request for the same callback.
using TimerCallback = std::shared_ptr<const std::function<void()>>;

// One pending timer.
struct TimerComponent {
  std::int32_t tag = 0;    // id, unique for the process
  float tm = 0;            // seconds accumulated since the last firing
  float life = 0;          // period in seconds
  std::int32_t count = 1;  // firings left; below 1 repeats until cleared
  TimerCallback func;
};

// Lives on the hidden object "TimerNode", made with the first timer. All operations are static.
class OrvoTimer : public rr::Component {
 public:
  // Suspends the background pause handling when set.
  bool isBackground = false;

  static TimerCallback makeCallback(std::function<void()> func);

  // `times` n >= 1 fires n times; below 1 repeats until cleared. Returns the new timer's id.
  static int SetInterval(float interval, std::function<void()> func, int times = 1);
  static int SetInterval(float interval, TimerCallback func, int times = 1);
  static int SetTimeout(float delay, std::function<void()> func);
  static int SetTimeout(float delay, TimerCallback func);
  // Schedules `func` once unless it is already waiting from an earlier CallerLate.
  static void CallerLate(float delay, const TimerCallback& func);
  // The pending timer with that id, or null. The pointer is valid until timers are added or removed.
  static const TimerComponent* GetTimer(int tag);
  // Ids that are not pending are ignored.
  static void ClearTimer(int tag);
  static void ClearTimers();

  // One pass over the pending timers with a frame's game-time delta: the stepping routine's work.
  static void step(float deltaTime);
  static std::size_t pendingCount();
  // Forgets every timer, the id counter and the timer object, as at process start (a program that runs a
  // second engine in the same process).
  static void reset();

  void start() override;
  void onApplicationPause(bool paused) override;

 private:
  static void Init();
  rr::Routine stepping(bool stepThisFrame);
  void startStepping(bool stepThisFrame);

  static std::vector<TimerComponent> _components;
  static std::int32_t _tagCount;
  static std::vector<TimerCallback> lateChannel;
  static bool _inited;
  static rr::Ref<rr::GameObject> node_;

  rr::RoutineHandle routine_;
};

}  // namespace OrvoAdComponent
