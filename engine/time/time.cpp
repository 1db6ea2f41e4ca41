// The frame clock and its read access.
#include "engine/time/time.hpp"

#include <algorithm>
#include <stdexcept>

#include "engine/core/engine.hpp"

namespace rr {

void TimeState::beginFrame(double unscaledFrameDelta) {
  unscaledFrameDelta = std::max(0.0, unscaledFrameDelta);
  unscaledDeltaTime = unscaledFrameDelta;
  unscaledTime += unscaledFrameDelta;
  // Capped after scaling: a long stall or a high time scale is never one huge step of the world.
  deltaTime = std::min(unscaledFrameDelta * timeScale, kMaxDelta);
  time += deltaTime;
  ++frameCount;
}

void Time::noEngine() { throw std::logic_error("no engine is running"); }

float Time::unscaledDeltaTime() { return static_cast<float>(state().unscaledDeltaTime); }
float Time::unscaledTime() { return static_cast<float>(state().unscaledTime); }
double Time::timeAsDouble() { return state().time; }
double Time::unscaledTimeAsDouble() { return state().unscaledTime; }
float Time::realtimeSinceStartup() { return static_cast<float>(Engine::current().realtimeSinceStartup()); }
float Time::fixedDeltaTime() { return static_cast<float>(state().fixedDelta); }
bool Time::inFixedStep() { return state().inFixedStep; }
float Time::timeScale() { return static_cast<float>(state().timeScale); }
void Time::setTimeScale(float scale) {
  // NaN fails every comparison: it becomes 0, like a negative scale.
  state().timeScale = scale > 0 ? std::min(scale, kMaxTimeScale) : 0.0f;
}
long long Time::frameCount() { return state().frameCount; }

}  // namespace rr
