// Routine scheduling: resumes routines whose waits are over, stops them with their owners.
#include "engine/routine/routine_scheduler.hpp"

#include <algorithm>

#include "engine/core/component.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/log/format.hpp"
#include "engine/log/log.hpp"
#include "engine/routine/routine_task.hpp"

namespace rr {
namespace {
// Keeps each started routine as a heap-allocated task and resumes it when the wait stored in its
// innermost promise is over. A routine runs to its first wait inside start; later progress comes
// from stepUpdate and stepEndOfFrame. Ending takes two stages: finish marks the task and tells the
// owner, and compact later destroys the coroutine frame, since a routine may stop itself while its
// own body is still on the stack. gRunning points to the task being resumed and is shared by all
// schedulers.
RoutineScheduler::Task* gRunning = nullptr;
}

RoutineScheduler::~RoutineScheduler() { stopEverything(); }

RoutineHandle RoutineScheduler::start(Component* owner, Routine routine) {
  if (!routine.valid()) return {};
  auto* task = new Task{nextId_++, owner, routine.release(), {}, false};
  task->top = task->root;
  task->root.promise().task = task;
  tasks_.push_back(task);
  // The owner is told before the first resume, so its started and ended calls stay paired even if
  // the routine ends at once.
  if (owner) owner->routineStarted();
  resume(*task);
  RoutineHandle handle{task->finished ? 0 : task->id};
  if (!stepping_ && !gRunning) compact();
  return handle;
}

void RoutineScheduler::resume(Task& task) {
  Task* outer = gRunning;
  gRunning = &task;
  task.top.resume();
  // Put back rather than cleared, because a routine that starts another one nests a second resume
  // inside its own.
  gRunning = outer;
  // Completion is judged by root, not top, which may be a nested routine. One stopped during its
  // own run is already finished, so its error is not logged.
  if (task.root.done() && !task.finished) {
    if (auto error = task.root.promise().error) {
      std::string where = task.owner
                              ? format("{} on '{}'", task.owner->typeName(),
                                       task.owner->gameObject() ? task.owner->gameObject()->path() : "?")
                              : std::string("a routine");
      try {
        std::rethrow_exception(error);
      } catch (const std::exception& e) {
        log::error(format("{} failed in a routine: {}", where, e.what()));
      } catch (...) {
        log::error(format("{} failed in a routine: unknown exception", where));
      }
    }
    finish(task);
  }
}

void RoutineScheduler::finish(Task& task) {
  if (task.finished) return;
  task.finished = true;
  if (task.owner) task.owner->routineEnded();
}

void RoutineScheduler::stop(RoutineHandle handle) {
  // Ids begin at 1, so an empty handle, whose id is 0, matches no task.
  for (Task* t : tasks_)
    if (t->id == handle.id) finish(*t);
  if (!stepping_ && !gRunning) compact();
}

void RoutineScheduler::stopAll(Component* owner) {
  for (Task* t : tasks_)
    if (t->owner == owner) finish(*t);
  if (!stepping_ && !gRunning) compact();
}

void RoutineScheduler::stopEverything() {
  for (Task* t : tasks_) finish(*t);
  if (!gRunning) compact();
}

bool RoutineScheduler::isRunning(RoutineHandle handle) const {
  return std::any_of(tasks_.begin(), tasks_.end(),
                     [&](Task* t) { return t->id == handle.id && !t->finished; });
}

std::size_t RoutineScheduler::count() const {
  return static_cast<std::size_t>(
      std::count_if(tasks_.begin(), tasks_.end(), [](Task* t) { return !t->finished; }));
}

void RoutineScheduler::compact() {
  std::erase_if(tasks_, [](Task* t) {
    if (!t->finished) return false;
    t->root.destroy();  // destroys nested routines held in its frame too
    delete t;
    return true;
  });
}

void RoutineScheduler::stepUpdate() {
  if (tasks_.empty()) return;  // most frames of play run no routine
  stepping_ = true;
  Engine& engine = Engine::current();
  const TimeState& time = engine.time();
  // Routines started during the loop are appended and may reallocate tasks_. Indexing copes with
  // that, and the fixed count leaves the newcomers for a later step.
  const std::size_t n = tasks_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Task* t = tasks_[i];
    if (t->finished) continue;
    auto& p = t->top.promise();
    if (p.frame >= time.frameCount) continue;  // never resumed in the frame that asked to wait
    bool ready = false;
    switch (p.wait) {
      case WaitKind::None:
      case WaitKind::Frame:
        ready = true;
        break;
      case WaitKind::Seconds:
        // The small tolerance absorbs rounding in the summed frame times; without it a wait could
        // last one frame too long.
        ready = time.time + 1e-9 >= p.until;
        break;
      case WaitKind::Realtime:
        ready = engine.realtimeSinceStartup() + 1e-9 >= p.until;
        break;
      case WaitKind::Until:
        try {
          ready = !p.predicate || p.predicate();
        } catch (const std::exception& e) {
          log::error(format("a routine's wait condition failed: {}", e.what()));
          finish(*t);
          continue;
        }
        break;
      case WaitKind::EndOfFrame:
        // Left not ready here; stepEndOfFrame resumes these.
        break;
    }
    if (!ready) continue;
    // Cleared before resuming, because the body may store its next wait in this same promise.
    p.wait = WaitKind::None;
    p.predicate = nullptr;
    resume(*t);
  }
  stepping_ = false;
  compact();
}

void RoutineScheduler::stepEndOfFrame() {
  if (tasks_.empty()) return;
  stepping_ = true;
  const std::size_t n = tasks_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Task* t = tasks_[i];
    if (t->finished || t->top.promise().wait != WaitKind::EndOfFrame) continue;
    t->top.promise().wait = WaitKind::None;
    // A routine that waits again for the frame's end continues next frame, not now.
    t->top.promise().frame = Engine::current().time().frameCount;
    resume(*t);
  }
  stepping_ = false;
  compact();
}

}  // namespace rr
