// Headless frame cost while playing, with the whole game booted (screens, sounds, the SDK): three level
// pieces loaded, the ball rolled through the mouse input path, the obstacles moving. Reports the median
// microseconds of a 1/60 s frame of play and the share of it spent in the physics step (contact
// messages to the components included).
// - BM_PlayFrame: the bot plays, so its own look-ahead (ray probes along the line) counts as frame cost.
// - BM_PlayReplay: the bot's input of one run through the level, recorded frame by frame, is played
//   back into a fresh game without the bot: the frames hold the game's own work only.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include <stdlib.h>

#include "app/autoplay_boot_screens.hpp"
#include "app/play_scene.hpp"
#include "app/register_all_types.hpp"
#include "engine/assets/template.hpp"
#include "engine/core/engine.hpp"
#include "engine/input/input.hpp"
#include "engine/log/log.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/platform/save_directory.hpp"
#include "gameplay/autoplay/autoplay_driver.hpp"
#include "gameplay/autoplay/autoplay_player.hpp"
#include "gameplay/ball_controller.hpp"
#include "gameplay/game_root_ctrl.hpp"
#include "gameplay/play_services.hpp"
#include "shell/common/common.hpp"

namespace {

using Clock = std::chrono::steady_clock;

// Two systems around the physics world's fixed step (order -100) take the time it spends.
struct PhysicsClock {
  Clock::time_point began;
  double seconds = 0;
};
class PhysicsStart : public rr::EngineSystem {
 public:
  explicit PhysicsStart(PhysicsClock* c = nullptr) : clock(c) {}
  int order() const override { return -101; }
  void onFixedStep(float) override { clock->began = Clock::now(); }
  PhysicsClock* clock;
};
class PhysicsEnd : public rr::EngineSystem {
 public:
  explicit PhysicsEnd(PhysicsClock* c = nullptr) : clock(c) {}
  int order() const override { return -99; }
  void onFixedStep(float) override {
    clock->seconds += std::chrono::duration<double>(Clock::now() - clock->began).count();
  }
  PhysicsClock* clock;
};

// The booted game with the bot at the start of a level, in a save folder of its own.
class PlaySession {
 public:
  PlaySession(int level, int warmFrames) {
    rr::log::setConsoleEnabled(false);
    if (!mkdtemp(folder_)) folder_[0] = 0;
    rr::setSaveDirectory(folder_);
    rr::app::registerAllTypes();
    rr::EngineOptions options;
    options.dataRoot = std::filesystem::path(__FILE__).parent_path().parent_path() / "data";
    engine = std::make_unique<rr::Engine>(options);
    engine->system<PhysicsStart>().clock = &clock;
    engine->system<PhysicsEnd>().clock = &clock;
    // The boot loads the save; the level is set before its loading procedure builds the playing scene.
    engine->loadStartScene();
    PlayServices::current().write(SaveField::OutLevel, level);
    rr::app::ensurePlayScene(*engine);
    bot = &autoplayPlayer(*engine);
    bot->setScreens(rr::app::makeAutoplayScreens());
    bot->startLevel();
    engine->runFrames(warmFrames);
  }
  ~PlaySession() {
    engine.reset();
    if (folder_[0]) std::filesystem::remove_all(folder_);
    rr::log::setConsoleEnabled(true);
  }
  bool ok() const { return folder_[0] != 0; }
  // One frame; its seconds when it was a frame of play from start to end, else a negative number.
  double tick() {
    clock.seconds = 0;
    bool playing = Common::Instance().isGame;
    auto t0 = Clock::now();
    engine->tick(1.0 / 60.0);
    double s = std::chrono::duration<double>(Clock::now() - t0).count();
    return playing && Common::Instance().isGame ? s : -1;
  }
  rr::Vector3 ball() {
    GameRootCtrl* root = engine->scene().findObjectOfType<GameRootCtrl>();
    BallController* ball = root ? root->ballController() : nullptr;
    rr::Rigidbody* body = ball ? ball->_rigidbody.get() : nullptr;
    return body ? body->position() : rr::Vector3{0, 0, 0};
  }

  std::unique_ptr<rr::Engine> engine;
  AutoplayPlayer* bot = nullptr;
  PhysicsClock clock;

 private:
  char folder_[32] = "/tmp/rr_play_bench_XXXXXX";
};

// The shares are of sums, so a few long frames weigh in heavily: `outside_physics_share_p99` leaves out
// the frames longer than the 99th percentile (the level's collision meshes awaited at its start, the
// goal's result) and is the share of an ordinary frame of play.
struct FrameStats {
  struct Frame {
    double seconds, physics;
  };
  std::vector<Frame> frames;
  void add(double seconds, double physicsSeconds) { frames.push_back({seconds, physicsSeconds}); }
  static double outsideShare(const std::vector<Frame>& frames, std::size_t count) {
    double total = 0, physics = 0;
    for (std::size_t i = 0; i < count; ++i) {
      total += frames[i].seconds;
      physics += frames[i].physics;
    }
    return total > 0 ? 1 - physics / total : 0;
  }
  void report(benchmark::State& state) {
    std::sort(frames.begin(), frames.end(),
              [](const Frame& a, const Frame& b) { return a.seconds < b.seconds; });
    if (frames.empty()) return;
    const std::size_t p99 = frames.size() * 99 / 100;
    state.counters["median_us"] = frames[frames.size() / 2].seconds * 1e6;
    state.counters["p99_us"] = frames[p99].seconds * 1e6;
    state.counters["max_us"] = frames.back().seconds * 1e6;
    const double outside = outsideShare(frames, frames.size());
    state.counters["physics_share"] = 1 - outside;
    state.counters["outside_physics_share"] = outside;
    state.counters["outside_physics_share_p99"] = outsideShare(frames, p99 + 1);
  }
};

void BM_PlayFrame(benchmark::State& state) {
  PlaySession play(static_cast<int>(state.range(0)), 120);
  if (!play.ok()) state.SkipWithError("no temporary folder for the save");
  play.bot->continueAfterWin = true;
  // Only frames of play count (not the win flight, the win screen or the menu).
  FrameStats stats;
  for (auto _ : state) {
    for (int guard = 0; guard < 60 * 60; ++guard) {
      double s = play.tick();
      if (s < 0) continue;
      stats.add(s, play.clock.seconds);
      break;
    }
  }
  stats.report(state);
  state.counters["levels_won"] = play.bot->wins;
}
// Level 10 (floors, pipes, a hammer, boxes) and level 45 (hammers, rollers, seesaw, platforms).
BENCHMARK(BM_PlayFrame)->Arg(10)->Arg(45)->Iterations(4000)->Unit(benchmark::kMicrosecond);

// What the mouse gave the game in one frame, read after the bot's update. The edges count: where a
// tap's release and the bot's next press fall in one frame, the game reads a fresh press (no swipe
// that frame); a replay that kept the button held would steer with that frame's axes.
struct FrameInput {
  bool held = false, down = false, up = false;
  float axisX = 0, axisY = 0;
};
class InputTap : public rr::EngineSystem {
 public:
  void onUpdate() override {
    if (!frames) return;
    const rr::InputState& in = rr::Engine::current().input();
    frames->push_back({in.mouseButton(0), in.mouseButtonDown(0), in.mouseButtonUp(0), in.axis("Mouse X"),
                       in.axis("Mouse Y")});
  }
  std::vector<FrameInput>* frames = nullptr;
};
class InputPlayback : public rr::EngineSystem {
 public:
  int order() const override { return -1000; }  // before anything of the frame reads the mouse
  void onFrameBegin() override {
    if (!frames || next >= frames->size()) return;
    const FrameInput& f = (*frames)[next++];
    rr::InputState& in = rr::Engine::current().input();
    if (f.down && f.up) {  // went both ways within the frame: in the order that ends as recorded
      in.injectMouseButton(0, !f.held);
      in.injectMouseButton(0, f.held);
    } else if (f.held != in.mouseButton(0)) {
      in.injectMouseButton(0, f.held);
    }
    if (f.held) in.injectMouseAxes(f.axisX, f.axisY);
  }
  const std::vector<FrameInput>* frames = nullptr;
  std::size_t next = 0;
};

// The bot's input through one run of the level, by frame from the end of the set-up, and the first
// frame of play in which the bot pressed the button (the replay takes over just before it, while the
// bot holds nothing, so that no press or release of its own is left over).
struct Recording {
  std::vector<FrameInput> frames;
  std::size_t playFrom = 0;
  bool won = false;
  rr::Vector3 ballAtEnd{0, 0, 0};
};

Recording record(int level) {
  Recording r;
  PlaySession play(level, 0);
  play.engine->system<InputTap>().frames = &r.frames;
  bool started = false;
  for (int frame = 0; frame < 60 * 120; ++frame) {
    play.tick();
    bool playing = Common::Instance().isGame;
    if (playing && !started && r.frames.back().held) {
      started = true;
      r.playFrom = r.frames.size() - 1;
    }
    if (started && !playing) break;
  }
  r.won = play.bot->wins > 0;
  r.ballAtEnd = play.ball();
  return r;
}

// Frames begun in play and the others, apart for a profiler: valgrind --tool=callgrind
// --toggle-collect='*tickInPlay*' takes the frames of play of the replays alone.
[[gnu::noinline]] double tickInPlay(PlaySession& play) { return play.tick(); }
[[gnu::noinline]] double tickOutOfPlay(PlaySession& play) { return play.tick(); }

// The replayed frames from `frame` on.
void playBack(PlaySession& play, const Recording& recording, std::size_t frame, FrameStats& stats,
              double& startMax) {
  for (int inPlay = 0; frame < recording.frames.size(); ++frame) {
    double s = Common::Instance().isGame ? tickInPlay(play) : tickOutOfPlay(play);
    if (s < 0) continue;
    stats.add(s, play.clock.seconds);
    if (inPlay++ < 60) startMax = std::max(startMax, s);
  }
}

void BM_PlayReplay(benchmark::State& state) {
  const Recording recording = record(static_cast<int>(state.range(0)));
  if (!recording.won || recording.playFrom == 0) state.SkipWithError("the bot did not win the recorded run");
  FrameStats stats;
  double startMax = 0;  // the longest of the first second of play
  rr::Vector3 ballAtEnd{0, 0, 0};
  for (auto _ : state) {
    state.PauseTiming();
    PlaySession play(static_cast<int>(state.range(0)), 0);
    auto& playback = play.engine->system<InputPlayback>();
    // The bot starts the level as in the recording; from its first press on, the recorded input
    // steers and the bot does nothing.
    std::size_t frame = 0;
    for (; frame < recording.playFrom; ++frame) play.tick();
    play.bot->letGo();
    playback.frames = &recording.frames;
    playback.next = frame;
    state.ResumeTiming();
    playBack(play, recording, frame, stats, startMax);
    state.PauseTiming();
    ballAtEnd = play.ball();
    state.ResumeTiming();
  }
  stats.report(state);
  state.counters["frames"] = static_cast<double>(stats.frames.size());
  state.counters["start_max_us"] = startMax * 1e6;
  // The replay follows the recorded run when the ball ends where the bot left it.
  state.counters["ball_gap_m"] = glm::distance(ballAtEnd, recording.ballAtEnd);
}
BENCHMARK(BM_PlayReplay)->Arg(10)->Arg(45)->Iterations(5)->Unit(benchmark::kMillisecond);

// The frames around level starts: the bot wins level after level from the given one, so each next
// piece is loaded in the frame of the win and flown to. Reports the longest frame of the first second
// of play of each level (the first from the menu, the others after a win flight), the longest frame of
// the win flights (from the frame of the win to the win screen), and the longest physics step of them;
// apart, the longest frame of a win itself (it loads the next piece), the longest of the flights'
// other frames, and the longest step of the frame after a win (it adds the loaded piece's bodies).
// Paced (second argument 1): the frames of the flights begin 1/60 s apart, as the window runs them,
// rather than back to back, so work handed to other threads at the win has the time it has in play.
void BM_LevelStart(benchmark::State& state) {
  const bool paced = state.range(1) != 0;
  constexpr int kLevels = 4;
  double startMax = 0, flightMax = 0, stepMax = 0, winFrameMax = 0, flightRestMax = 0, nextStepMax = 0;
  int won = 0;
  for (auto _ : state) {
    PlaySession play(static_cast<int>(state.range(0)), 0);
    if (!play.ok()) state.SkipWithError("no temporary folder for the save");
    play.bot->continueAfterWin = true;
    int inPlay = 0, flight = -1;  // frames of play since a start; frames since a win (-1: none)
    for (int frame = 0; frame < 60 * 60 * kLevels && play.bot->wins < kLevels; ++frame) {
      int winsBefore = play.bot->wins;
      play.clock.seconds = 0;
      bool wasPlaying = Common::Instance().isGame;
      auto t0 = Clock::now();
      play.engine->tick(1.0 / 60.0);
      double s = std::chrono::duration<double>(Clock::now() - t0).count();
      bool playing = Common::Instance().isGame;
      if (play.bot->wins > winsBefore) flight = 0;
      if (flight >= 0) {
        if (paced) std::this_thread::sleep_until(t0 + std::chrono::microseconds(16667));
        flightMax = std::max(flightMax, s);
        stepMax = std::max(stepMax, play.clock.seconds);
        double& longest = flight == 0 ? winFrameMax : flightRestMax;
        longest = std::max(longest, s);
        if (flight == 1) nextStepMax = std::max(nextStepMax, play.clock.seconds);
        // The flight lasts 1.5 s; the win screen follows it.
        if (++flight > 100) flight = -1;
      }
      if (playing && wasPlaying) {
        if (inPlay++ < 60) {
          startMax = std::max(startMax, s);
          stepMax = std::max(stepMax, play.clock.seconds);
        }
      } else if (!playing) {
        inPlay = 0;
      }
    }
    won = play.bot->wins;
  }
  state.counters["start_max_us"] = startMax * 1e6;
  state.counters["flight_max_us"] = flightMax * 1e6;
  state.counters["step_max_us"] = stepMax * 1e6;
  state.counters["win_frame_max_us"] = winFrameMax * 1e6;
  state.counters["flight_rest_max_us"] = flightRestMax * 1e6;
  state.counters["next_step_max_us"] = nextStepMax * 1e6;
  state.counters["levels_won"] = won;
}
BENCHMARK(BM_LevelStart)->ArgsProduct({{10, 45}, {0, 1}})->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
