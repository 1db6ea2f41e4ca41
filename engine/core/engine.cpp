// The engine and its frame loop.
#include "engine/core/engine.hpp"

#include <algorithm>
#include <chrono>

#include "engine/assets/template.hpp"
#include "engine/core/register_core_types.hpp"
#include "engine/log/format.hpp"
#include "engine/log/log.hpp"
#include "engine/time/wall_clock.hpp"

namespace rr {
namespace {
// The steady clock, unless a recording or a replay set the wall clock's source: then its times.
double wallSeconds() {
  // The source counts milliseconds, so 1500 becomes 1.5 seconds.
  if (wallClockSourceSet()) return static_cast<double>(wallClockMilliseconds()) / 1000.0;
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

// options_ is declared before resources_, so dataRoot is read from the member already filled by
// the move. The engine becomes current before its scene is built, and previous_ remembers which
// one to restore.
Engine::Engine(EngineOptions options) : options_(std::move(options)), resources_(options_.dataRoot) {
  registerCoreTypes();
  previous_ = current_;
  makeCurrent(this);
  time_.fixedDelta = options_.fixedDelta;
  wallStart_ = wallSeconds();
  scene_ = std::make_unique<Scene>(*this);
}

// The scene goes while the systems still exist. Routines are stopped before it, and again after it
// to catch any started during its teardown.
Engine::~Engine() {
  routines_.stopEverything();
  scene_.reset();
  routines_.stopEverything();
  systems_.clear();
  phaseList_.clear();
  if (current_ == this) makeCurrent(previous_);
}

void Engine::noEngine() { throw std::logic_error("no engine is running"); }

Resources& currentResources() { return Engine::current().resources(); }

double Engine::realtimeSinceStartup() const {
  return options_.deterministicClock ? realClock_ : wallSeconds() - wallStart_;
}

EngineSystem* Engine::findSystem(std::type_index type) {
  for (auto& [t, s] : systems_)
    if (t == type) return s.get();
  return nullptr;
}

void Engine::addSystem(std::type_index type, std::unique_ptr<EngineSystem> system) {
  int order = system->order();
  // Finds the first system with a greater order, so equal orders keep their order of creation.
  // With 0, 10, 10 present, a new 5 goes second and a new 10 goes last.
  auto at = std::find_if(systems_.begin(), systems_.end(),
                         [&](const auto& e) { return e.second->order() > order; });
  systems_.insert(at, {type, std::move(system)});
  // Only marked here, because a phase may be walking phaseList_ at this moment.
  phaseListStale_ = true;
}

template <class Fn>
void Engine::eachSystem(std::uint8_t phase, Fn&& fn) {
  // Systems may be created during a phase; they join from the next phase on. The list is shared by the
  // phases of a frame, so a frame allocates nothing here; a phase inside a phase walks a copy.
  auto run = [&](EngineSystem& s) {
    // Caught for each system, so one failure does not keep the others from their turn.
    try {
      fn(s);
    } catch (const std::exception& e) {
      log::error(format("engine system {} failed: {}", typeid(s).name(), e.what()));
    }
  };
  // The outer phase is iterating phaseList_, and rebuilding it here would invalidate that loop.
  if (phaseDepth_ > 0) {
    std::vector<EngineSystem*> list;
    for (auto& entry : systems_) list.push_back(entry.second.get());
    for (EngineSystem* s : list)
      if (!(s->skippedPhases() & phase)) run(*s);
    return;
  }
  if (phaseListStale_) {
    phaseList_.clear();
    for (auto& entry : systems_) phaseList_.push_back(entry.second.get());
    phaseListStale_ = false;
    phasesTaken_.reset();
  }
  // The union of the phases still taken. If one system skips all but 1 and another all but 4, the
  // low six bits give 5, and phase 16 returns early below.
  if (!phasesTaken_) {
    phasesTaken_ = 0;
    for (EngineSystem* s : phaseList_) *phasesTaken_ |= static_cast<std::uint8_t>(~s->skippedPhases());
  }
  if (phase && !(*phasesTaken_ & phase)) return;  // no system takes this phase
  ++phaseDepth_;
  // Lowers the depth even if something not derived from std::exception escapes from run.
  struct Leave {
    int& depth;
    ~Leave() { --depth; }
  } leave{phaseDepth_};
  for (EngineSystem* s : phaseList_)
    if (!(s->skippedPhases() & phase)) {
      run(*s);
      // The default hook has just set the skip bit, so the cached union may be too wide and is
      // computed again at the next phase.
      if (s->skippedPhases() & phase) phasesTaken_.reset();  // it did not take it after all
    }
}

void Engine::tick(double unscaledDelta) {
  // Kept so that ticking one engine from inside another leaves the outer one current afterwards.
  Engine* outer = current_;
  makeCurrent(this);
  // A negative delta counts as zero, so this clock does not run backwards.
  realClock_ += std::max(0.0, unscaledDelta);
  input_.beginFrame();
  input_.setPolling(true);
  if (inputPoller_) inputPoller_();
  input_.setPolling(false);
  time_.beginFrame(unscaledDelta);

  eachSystem(EngineSystem::kFrameBegin, [](EngineSystem& s) { s.onFrameBegin(); });
  scene_->runPendingStarts();

  // Fixed steps on scaled time; the accumulator is the gap between game time and fixed time.
  time_.inFixedStep = true;
  // With a step of 0.02, fixed time 0 and game time 0.05, this runs at 0.02 and 0.04 and leaves
  // 0.01 for later frames. The small tolerance keeps rounding from delaying a step that is due.
  while (time_.fixedTime + time_.fixedDelta <= time_.time + 1e-9) {
    time_.fixedTime += time_.fixedDelta;
    scene_->runFixedUpdate();
    float dt = static_cast<float>(time_.fixedDelta);
    eachSystem(EngineSystem::kFixedStep, [dt](EngineSystem& s) { s.onFixedStep(dt); });
  }
  time_.inFixedStep = false;

  scene_->runUpdate();
  routines_.stepUpdate();
  eachSystem(EngineSystem::kUpdate, [](EngineSystem& s) { s.onUpdate(); });
  scene_->runLateUpdate();
  eachSystem(EngineSystem::kLateUpdate, [](EngineSystem& s) { s.onLateUpdate(); });
  eachSystem(EngineSystem::kRender, [](EngineSystem& s) { s.onRender(); });
  routines_.stepEndOfFrame();
  eachSystem(EngineSystem::kFrameEnd, [](EngineSystem& s) { s.onFrameEnd(); });
  scene_->runDestroys();

  if (reloadRequested_) {
    // Cleared first, so a reload requested while the scene is loading is kept for the next tick.
    reloadRequested_ = false;
    scene_->destroyNonPersistent();
    scene_->runDestroys();
    loadStartScene();
  }
  makeCurrent(outer);
}

void Engine::runFrames(int count, double frameDelta) {
  // Quitting is checked between frames, so the frame that asks for it still completes.
  for (int i = 0; i < count && !quitRequested_; ++i) tick(frameDelta);
}

void Engine::runFor(double seconds, double frameDelta) {
  double end = time_.unscaledTime + seconds;
  do {
    // The tolerance in the condition avoids an extra frame when summed deltas fall a hair short of
    // the end.
    tick(frameDelta);
  } while (time_.unscaledTime + 1e-9 < end && !quitRequested_);
}

void Engine::notifyApplicationPause(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  scene_->notifyApplicationPause(paused);
  // Phase 0 matches no skip bit, so this reaches the systems whatever phases they skip.
  eachSystem(0, [paused](EngineSystem& s) { s.onApplicationPause(paused); });
}

bool Engine::loadStartScene() {
  auto scene = resources_.load<Template>(options_.startScene);
  if (!scene) {
    log::error(format("{}: the start scene is not found below {}", options_.startScene,
                      resources_.dataRoot().string()));
    return false;
  }
  instantiateScene(*scene);
  return true;
}

void Engine::fail(const std::string& message) {
  log::error(message);
  if (!failure_) failure_ = message;
  quitRequested_ = true;
}

// Only noted here; tick reloads after its phases, so objects are not destroyed while their own
// hooks run.
void Engine::reloadStartScene() { reloadRequested_ = true; }

}  // namespace rr
