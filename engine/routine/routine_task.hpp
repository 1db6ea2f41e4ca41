// The scheduler's record of one started routine (shared by the routine plumbing and the scheduler).
#pragma once
#include "engine/routine/routine_scheduler.hpp"

namespace rr {

struct RoutineScheduler::Task {
  long long id = 0;
  Component* owner = nullptr;
  Routine::Handle root;
  Routine::Handle top;  // innermost routine that runs now
  bool finished = false;
};

}  // namespace rr
