// The engine system that owns the running tweens and advances them each frame.
#pragma once
#include <cstdint>
#include <random>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/tween/tween_core.hpp"

namespace rr {

class TweenSystem : public EngineSystem {
 public:
  explicit TweenSystem(Engine& engine) : engine_(engine) {}

  // Normal tweens advance in the update phase (after components and routines); fixed ones at each
  // fixed step. A tween created while tweens advance first moves in the next frame.
  void onUpdate() override;
  void onFixedStep(float dt) override;

  void add(detail::TweenCorePtr tween);
  // Returns how many tweens were killed.
  int killAll(bool complete = false);
  int kill(const Object* target, bool complete = false);
  // Top-level tweens and sequences not killed yet.
  int activeCount() const;
  bool isTweening(const Object* target) const;

  // Source of the shakes' random directions; seeded the same in every run.
  std::mt19937& random() { return random_; }
  void setRandomSeed(std::uint32_t seed) { random_.seed(seed); }

 private:
  void advance(UpdateType type, double scaledDelta, double unscaledDelta);
  // Tweens alive at the time of the call (callbacks may add more while we go through them).
  std::vector<detail::TweenCorePtr> snapshot() const;

  Engine& engine_;
  std::vector<detail::TweenCorePtr> tweens_;
  std::mt19937 random_{0x7eeu};
  bool advancing_ = false;
};

}  // namespace rr
