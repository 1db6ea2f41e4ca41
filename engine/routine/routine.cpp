// Routine coroutine plumbing: nesting and the wait awaiters.
#include "engine/routine/routine.hpp"

#include "engine/core/engine.hpp"
#include "engine/routine/routine_task.hpp"

namespace rr {

// Links nested coroutines into a chain that the scheduler drives through its innermost frame.
// Awaiting a routine makes it the task's top, and its end hands control back to the parent; a wait
// records its condition in the promise of the frame that asked. A Routine owns its frame, so
// assignment destroys the old one first.
Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = other.handle_;
    other.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
  auto& child = handle_.promise();
  child.parent = parent;
  child.task = parent.promise().task;
  if (auto* task = static_cast<RoutineScheduler::Task*>(child.task)) task->top = handle_;
  return handle_;  // run the child now, up to its first wait
}

// An error stored by the child surfaces here, inside the awaiting routine, which can catch it or
// pass it further out.
void Routine::await_resume() {
  if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> self) noexcept {
  auto& p = self.promise();
  if (p.parent) {
    if (auto* task = static_cast<RoutineScheduler::Task*>(p.task)) task->top = p.parent;
    return p.parent;  // the awaiting routine goes on at once
  }
  // A root has no parent, so control returns to whoever resumed the task.
  return std::noop_coroutine();
}

void detail::WaitAwaiter::await_suspend(Routine::Handle h) {
  auto& p = h.promise();
  TimeState& time = Engine::current().time();
  p.wait = kind;
  p.frame = time.frameCount;
  switch (kind) {
    case WaitKind::Seconds:
      p.until = time.time + amount;
      break;
    case WaitKind::Realtime:
      p.until = Engine::current().realtimeSinceStartup() + amount;
      break;
    case WaitKind::Until:
      p.predicate = std::move(predicate);
      break;
    default:
      break;
  }
}

}  // namespace rr
