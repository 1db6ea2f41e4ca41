// Sequences: tweens and callbacks laid out on one timeline that plays, loops and dies as one tween.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/tween.hpp"
#include "engine/tween/tween_core.hpp"

namespace rr {

namespace detail {

class SequenceCore final : public TweenCore {
 public:
  // Places `tween` at `at` seconds (plus its own delay); false, with a warning, when it cannot be
  // placed (killed, already in a sequence, or this sequence itself).
  bool insert(double at, const TweenCorePtr& tween);
  void insertCallback(double at, std::function<void()> callback);
  void appendInterval(double seconds);
  double lastInsertTime() const { return lastInsert_; }
  // Kills the nested tweens of `target`, at any depth; returns how many.
  int killNested(const Object* target, bool complete);

 protected:
  void startup() override {}  // each nested tween starts when the timeline reaches it
  void playSpan(double from, double to, bool fresh, bool backward) override;
  void showAt(double time) override;
  void onKilled(bool silently) override;

 private:
  struct Item {
    double start = 0;
    TweenCorePtr tween;              // a nested tween, or
    std::function<void()> callback;  // a callback
  };
  void place(Item item);
  bool contains(const TweenCore* tween) const;

  std::vector<Item> items_;  // by start time; equal times keep their insertion order
  double lastInsert_ = 0;
};

}  // namespace detail

// A sequence is a Tween: loops, delay, callbacks and control work on the whole timeline, which runs at
// constant speed (its own ease is not applied; each nested tween keeps its own).
class Sequence : public Tween {
 public:
  Sequence() = default;
  explicit Sequence(std::shared_ptr<detail::SequenceCore> core) : Tween(std::move(core)) {}

  // Adds a tween that has not been placed elsewhere; from then on the sequence drives it (its own
  // pause and update settings no longer apply, and endless loops play once). Appending to a
  // completed sequence kept alive with setAutoKill(false) plays the new part.
  Sequence& append(const Tween& tween);
  // Starts `tween` together with the last added one.
  Sequence& join(const Tween& tween);
  Sequence& insert(float atSeconds, const Tween& tween);
  Sequence& appendInterval(float seconds);
  Sequence& appendCallback(std::function<void()> callback);
  Sequence& insertCallback(float atSeconds, std::function<void()> callback);

 private:
  detail::SequenceCore* sequence() const;
};

}  // namespace rr
