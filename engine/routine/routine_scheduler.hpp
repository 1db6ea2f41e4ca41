// Runs the started routines of one engine: resumes each when its wait is over.
#pragma once
#include <vector>

#include "engine/routine/routine.hpp"

namespace rr {

class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs the routine at once up to its first wait; returns an empty handle if it ended there.
  RoutineHandle start(Component* owner, Routine routine);
  void stop(RoutineHandle handle);
  void stopAll(Component* owner);
  void stopEverything();
  bool isRunning(RoutineHandle handle) const;
  std::size_t count() const;

  // Resumes routines waiting for a frame, for seconds or for a condition.
  void stepUpdate();
  // Resumes routines waiting for the end of the frame.
  void stepEndOfFrame();

  struct Task;

 private:
  void resume(Task& task);
  void finish(Task& task);
  void compact();

  std::vector<Task*> tasks_;
  long long nextId_ = 1;
  bool stepping_ = false;
};

}  // namespace rr
