/*
 * Plays tweens and callbacks from one timeline kept sorted by start time. The Sequence methods
 * turn append, join and insert into a position and forward it to the SequenceCore, doing nothing
 * when there is no live core. Forward play goes through playSpan, which advances children and
 * fires callbacks; backward play goes through showAt, which seeks the tweens and fires none.
 * Killing a sequence also kills its children.
 */
#include "engine/tween/sequence.hpp"

#include <algorithm>
#include <cmath>

#include "engine/log/log.hpp"

namespace rr {
namespace detail {

// Walks from this sequence up through its parents, so adding an ancestor, which would close a
// loop, is caught as well as adding itself.
bool SequenceCore::contains(const TweenCore* tween) const {
  for (const SequenceCore* s = this; s; s = s->parent())
    if (s == tween) return true;
  return false;
}

bool SequenceCore::insert(double at, const TweenCorePtr& tween) {
  if (!tween || tween->killed()) {
    log::warn("tween sequence: cannot add a tween that was killed");
    return false;
  }
  if (tween->parent()) {
    log::warn("tween sequence: the tween is already part of a sequence");
    return false;
  }
  if (contains(tween.get())) {
    log::warn("tween sequence: a sequence cannot contain itself");
    return false;
  }
  if (tween->infinite()) {
    log::warn("tween sequence: a tween that loops forever plays one loop inside a sequence");
    tween->loops = 1;
  }
  tween->adopt(this);
  Item item;
  // The tween's delay moves into its start. Inserted at 2 with delay 0.5 and length 1, it starts
  // at 2.5 and extends the sequence to at least 3.5, while lastInsert_ stays 2, without the delay.
  item.start = std::max(0.0, at) + tween->delay;
  tween->delay = 0;
  item.tween = tween;
  lastInsert_ = std::max(0.0, at);
  duration = std::max(duration, item.start + tween->fullDuration());
  place(std::move(item));
  return true;
}

// Leaves lastInsert_ alone, so a callback does not change the position recorded for the last
// tween.
void SequenceCore::insertCallback(double at, std::function<void()> callback) {
  Item item;
  item.start = std::max(0.0, at);
  item.callback = std::move(callback);
  duration = std::max(duration, item.start);
  place(std::move(item));
}

void SequenceCore::appendInterval(double seconds) {
  // Adds no item; the longer duration alone moves the point where the next append begins.
  duration += std::max(0.0, seconds);
  reopen();
}

void SequenceCore::place(Item item) {
  // upper_bound puts a new item after those with the same start, so equal times keep their
  // insertion order. playSpan and showAt rely on the sorting to stop early.
  auto at = std::upper_bound(items_.begin(), items_.end(), item.start,
                             [](double start, const Item& i) { return start < i.start; });
  items_.insert(at, std::move(item));
  reopen();
}

void SequenceCore::playSpan(double from, double to, bool fresh, bool backward) {
  // Here `to` counts from the end: with duration 4, a value of 1 shows time 3.
  if (backward) return showAt(duration - to);
  // By index: callbacks may append to this very sequence.
  for (std::size_t i = 0; i < items_.size() && !killed(); ++i) {
    const double start = items_[i].start;
    if (start > to) break;
    if (items_[i].callback) {
      // Spans exclude their start, so a callback at 0.5 fires in 0 to 0.5 and not again in 0.5 to
      // 1. A fresh span includes it, or a callback at 0 would be missed.
      if (fresh ? start >= from : start > from) {
        auto callback = items_[i].callback;  // the item may move while the callback runs
        callback();
      }
      continue;
    }
    TweenCorePtr child = items_[i].tween;
    if (child->killed() || child->complete()) continue;
    child->begin();
    if (child->killed()) continue;
    // Advances by the difference from the child's own elapsed time, capped at its length. For
    // start 2.5 and length 1, reaching 3 plays 0.5, and reaching 4 plays the remaining 0.5.
    child->playBy(std::min(to - start, child->fullDuration()) - child->elapsed());
  }
}

void SequenceCore::showAt(double time) {
  // Tweens after `time` go back to their start, latest first, so that earlier tweens of the same
  // value win; then the others move to `time` in timeline order.
  for (std::size_t i = items_.size(); i-- > 0;) {
    const TweenCorePtr& child = items_[i].tween;
    // Children that have not started are left alone, as there is nothing to take back.
    if (child && items_[i].start > time && child->started()) child->seekElapsed(0);
  }
  for (std::size_t i = 0; i < items_.size() && items_[i].start <= time; ++i) {
    TweenCorePtr child = items_[i].tween;
    if (!child || child->killed()) continue;
    child->begin();
    child->seekElapsed(time - items_[i].start);
  }
}

void SequenceCore::onKilled(bool silently) {
  for (const Item& item : items_) {
    if (!item.tween) continue;
    if (silently)
      item.tween->killSilently();
    else
      item.tween->kill(false);
  }
}

int SequenceCore::killNested(const Object* target, bool complete) {
  int count = 0;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    TweenCorePtr child = items_[i].tween;
    if (!child || child->killed()) continue;
    // A nested sequence that matches is killed as a whole and counts once; its children are
    // searched only when it does not match itself.
    if (child->target() == target) {
      child->kill(complete);
      ++count;
    } else if (auto* nested = dynamic_cast<SequenceCore*>(child.get())) {
      count += nested->killNested(target, complete);
    }
  }
  return count;
}

}  // namespace detail

namespace {
// Negative, NaN and infinite times become 0; an infinite one would otherwise make the sequence's
// duration infinite.
double seconds(float value) { return std::isfinite(value) && value > 0 ? value : 0.0; }
}  // namespace

detail::SequenceCore* Sequence::sequence() const { return static_cast<detail::SequenceCore*>(live()); }

Sequence& Sequence::append(const Tween& tween) {
  // The end includes earlier delays, intervals and callbacks, not just the last tween added.
  if (auto* s = sequence()) s->insert(s->duration, tween.core());
  return *this;
}

Sequence& Sequence::join(const Tween& tween) {
  if (auto* s = sequence()) s->insert(s->lastInsertTime(), tween.core());
  return *this;
}

Sequence& Sequence::insert(float atSeconds, const Tween& tween) {
  if (auto* s = sequence()) s->insert(seconds(atSeconds), tween.core());
  return *this;
}

Sequence& Sequence::appendInterval(float interval) {
  if (auto* s = sequence()) s->appendInterval(seconds(interval));
  return *this;
}

Sequence& Sequence::appendCallback(std::function<void()> callback) {
  // A tween appended next without a delay gets the same start time but sits after this callback,
  // so the callback runs first in forward play.
  if (auto* s = sequence()) s->insertCallback(s->duration, std::move(callback));
  return *this;
}

Sequence& Sequence::insertCallback(float atSeconds, std::function<void()> callback) {
  if (auto* s = sequence()) s->insertCallback(seconds(atSeconds), std::move(callback));
  return *this;
}

}  // namespace rr
