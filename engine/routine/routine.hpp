// Frame-stepped routines on C++20 coroutines: `co_await rr::WaitForSeconds{1.5f};` and friends.
#pragma once
#include <coroutine>
#include <exception>
#include <functional>

namespace rr {

class Component;

enum class WaitKind { None, Frame, Seconds, Realtime, EndOfFrame, Until };

// A routine body: a coroutine returning Routine (a member function, or a named lambda that outlives
// the routine: a lambda coroutine reaches its captures through the closure object). Start it with
// Component::startRoutine, or await it from another routine to run it to its end as a part of that one.
class Routine {
 public:
  struct promise_type {
    WaitKind wait = WaitKind::None;
    double until = 0;     // seconds on the clock of the wait kind
    long long frame = 0;  // frame in which a frame wait was asked
    std::function<bool()> predicate;
    std::coroutine_handle<promise_type> parent;
    std::exception_ptr error;
    void* task = nullptr;  // scheduler task this frame runs in

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> self) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  bool valid() const { return static_cast<bool>(handle_); }
  Handle release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

  // Awaiting a routine runs it inside the awaiting one; the awaiting one goes on when it ends.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept;
  void await_resume();

 private:
  Handle handle_;
};

// Identifies a started routine; stays safe to use after the routine ended.
struct RoutineHandle {
  long long id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

namespace detail {
struct WaitAwaiter {
  WaitKind kind;
  double amount = 0;
  std::function<bool()> predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};
}  // namespace detail

// Resume in the next frame's update phase.
inline detail::WaitAwaiter nextFrame() { return {WaitKind::Frame}; }
// Resume once this much scaled game time has passed (never in the same frame).
inline detail::WaitAwaiter WaitForSeconds(float seconds) { return {WaitKind::Seconds, seconds}; }
// Resume once this much real (unscaled) time has passed, whatever the time scale.
inline detail::WaitAwaiter WaitForSecondsRealtime(float seconds) { return {WaitKind::Realtime, seconds}; }
// Resume at the end of this frame, after rendering.
inline detail::WaitAwaiter WaitForEndOfFrame() { return {WaitKind::EndOfFrame}; }
// Resume in the first update phase (from the next frame on) in which the condition holds.
inline detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
  return {WaitKind::Until, 0, std::move(condition)};
}

}  // namespace rr
