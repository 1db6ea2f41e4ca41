// Timer list, per-frame step, and the stepping routine's pause handling.
#include "sdk/core/orvo_timer.hpp"

#include <algorithm>
#include <exception>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/log/format.hpp"
#include "engine/log/log.hpp"
#include "engine/time/time.hpp"

namespace OrvoAdComponent {

std::vector<TimerComponent> OrvoTimer::_components;
std::int32_t OrvoTimer::_tagCount = 1000;
std::vector<TimerCallback> OrvoTimer::lateChannel;
bool OrvoTimer::_inited = false;
rr::Ref<rr::GameObject> OrvoTimer::node_;

TimerCallback OrvoTimer::makeCallback(std::function<void()> func) {
  return std::make_shared<const std::function<void()>>(std::move(func));
}

int OrvoTimer::SetInterval(float interval, std::function<void()> func, int times) {
  return SetInterval(interval, makeCallback(std::move(func)), times);
}

int OrvoTimer::SetInterval(float interval, TimerCallback func, int times) {
  TimerComponent timer;
  timer.tag = ++_tagCount;
  timer.life = interval;
  timer.count = times;
  timer.func = std::move(func);
  _components.push_back(std::move(timer));
  // A timer object of an engine that has gone is made again in the current one.
  if (!_inited || !node_) Init();
  return _tagCount;
}

int OrvoTimer::SetTimeout(float delay, std::function<void()> func) {
  return SetInterval(delay, std::move(func), 1);
}
int OrvoTimer::SetTimeout(float delay, TimerCallback func) { return SetInterval(delay, std::move(func), 1); }

void OrvoTimer::CallerLate(float delay, const TimerCallback& func) {
  if (!func || std::find(lateChannel.begin(), lateChannel.end(), func) != lateChannel.end()) return;
  lateChannel.push_back(func);
  SetTimeout(delay, func);
}

const TimerComponent* OrvoTimer::GetTimer(int tag) {
  auto it = std::find_if(_components.begin(), _components.end(),
                         [tag](const TimerComponent& t) { return t.tag == tag; });
  return it == _components.end() ? nullptr : &*it;
}

void OrvoTimer::ClearTimer(int tag) {
  auto it = std::find_if(_components.begin(), _components.end(),
                         [tag](const TimerComponent& t) { return t.tag == tag; });
  if (it != _components.end()) _components.erase(it);
}

void OrvoTimer::ClearTimers() { _components.clear(); }

void OrvoTimer::step(float deltaTime) {
  // Walk by index over the current length: callbacks may add timers (advanced in this same pass) or
  // clear them.
  for (std::ptrdiff_t i = 0; i < static_cast<std::ptrdiff_t>(_components.size()); ++i) {
    TimerComponent& timer = _components[static_cast<std::size_t>(i)];
    float total = timer.tm + deltaTime;
    timer.tm = total;
    if (total < timer.life) continue;
    timer.tm = total - timer.life;  // the excess carries over
    // Holding the callback keeps it alive while it runs, even if it clears its own timer.
    TimerCallback func = timer.func;
    const int tag = timer.tag;
    if (timer.count == 1) {
      if (auto late = std::find(lateChannel.begin(), lateChannel.end(), func); late != lateChannel.end())
        lateChannel.erase(late);
      _components.erase(_components.begin() + i);
      --i;
    } else if (timer.count > 1) {
      --timer.count;  // counts below 1 repeat for ever, so they are left as they are
    }
    if (!func || !*func) continue;
    try {
      (*func)();
    } catch (const std::exception& e) {
      rr::log::error(rr::format("OrvoTimer: the callback of timer {} failed: {}", tag, e.what()));
    } catch (...) {
      rr::log::error(rr::format("OrvoTimer: the callback of timer {} failed", tag));
    }
  }
}

std::size_t OrvoTimer::pendingCount() { return _components.size(); }

void OrvoTimer::reset() {
  if (node_) rr::destroy(node_.get());
  _components.clear();
  lateChannel.clear();
  _tagCount = 1000;
  _inited = false;
  node_.reset();
}

void OrvoTimer::Init() {
  rr::GameObject* node = rr::GameObject::create("TimerNode");
  node->addComponent<OrvoTimer>();
  node_ = node;
  _inited = true;
}

void OrvoTimer::start() {
  rr::dontDestroyOnLoad(gameObject());
  if (!rr::Engine::current().applicationPaused()) startStepping(true);
}

void OrvoTimer::onApplicationPause(bool paused) {
  if (isBackground) return;
  if (paused) {
    stopRoutine(routine_);
    routine_ = {};
  } else {
    // The frame that brought the notice was spent in the background: stepping resumes with the next one.
    startStepping(false);
  }
}

void OrvoTimer::startStepping(bool stepThisFrame) {
  // A return to the foreground while stepping already runs keeps the one routine.
  if (routine_ && rr::Engine::current().routines().isRunning(routine_)) return;
  routine_ = startRoutine(stepping(stepThisFrame));
}

rr::Routine OrvoTimer::stepping(bool stepThisFrame) {
  if (!stepThisFrame) co_await rr::nextFrame();
  for (;;) {
    // Only the current timer object steps: one left behind by a reset must not step the list twice.
    if (node_.get() == gameObject()) step(rr::Time::deltaTime());
    co_await rr::nextFrame();
  }
}

}  // namespace OrvoAdComponent
