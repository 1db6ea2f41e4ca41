// railroller: command line, engine set-up, and the choice of run loop.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "app/ad_trail_outputs.hpp"
#include "app/app_options.hpp"
#include "app/audio_clock_pacer.hpp"
#include "app/autoplay_run.hpp"
#include "app/bench_course.hpp"
#include "app/bench_rolling.hpp"
#include "app/build_info.hpp"
#include "app/data_commands.hpp"
#include "app/deployment_settings.hpp"
#include "app/headless_runner.hpp"
#include "app/option_values.hpp"
#include "app/qa_game_commands.hpp"
#include "app/qa_play_commands.hpp"
#include "app/qa_runner.hpp"
#include "app/qa_sdk_commands.hpp"
#include "app/register_all_types.hpp"
#include "app/run_logs.hpp"
#include "app/run_record.hpp"
#include "app/tool_aes.hpp"
#include "app/window_runner.hpp"
#include "dev/dev_scenes.hpp"
#include "dev/show_fps.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/log/format.hpp"
#include "engine/log/log.hpp"
#include "engine/platform/device.hpp"
#include "engine/platform/save_directory.hpp"
#include "engine/render/game_window.hpp"
#include "engine/render/render_quality.hpp"
#include "engine/text/number_text.hpp"
#include "gameplay/dev_keys.hpp"
#include "shell/boot/procedures.hpp"
#include "shell/common/common.hpp"
#include "shell/common/debug_mgr.hpp"
#include "shell/ui/ui_mgr.hpp"

namespace rr::app {

// Tries the folder beside the executable, then the installed share folder, then plain "data". The
// last is returned without a check that it exists; for a game run, the directory test in runEngine
// reports a missing one.
std::filesystem::path defaultDataDir(const char* argv0) {
  std::error_code ec;
  // This link resolves to the real binary, so the program started through a symlink elsewhere
  // still finds the data beside the actual file.
  std::filesystem::path exe = std::filesystem::canonical("/proc/self/exe", ec);
  // Resolved against the current folder, so this finds the binary when argv0 is a path, but not
  // when the shell found a bare name through PATH.
  if (ec && argv0) exe = std::filesystem::absolute(argv0, ec);
  std::filesystem::path beside = exe.parent_path() / "data";
  // With an error_code the test returns false instead of throwing, so a missing or unreadable
  // folder just moves the search on.
  if (std::filesystem::is_directory(beside, ec)) return beside;
  // Installed: bin/railroller finds share/railroller/ (cmake/Install.cmake) beside its bin/.
  std::filesystem::path installed = (exe.parent_path() / RR_DATA_FROM_BINARY).lexically_normal();
  if (std::filesystem::is_directory(installed, ec)) return installed;
  // A relative path: it depends on the folder the program was started from.
  return "data";
}

namespace {

// A recording being made or played back, for this run.
RunRecorder* gRecorder = nullptr;
// Both pointers stay null in an ordinary run. main points one of them at a local of its own that
// outlives runGame, and its option check keeps the two from being set together.
RunReplay* gReplay = nullptr;

// runWindowed's code when no window or GL context can be made.
constexpr int kNoWindow = 3;

// The start scene (the game boots), with the on-screen debug list when asked for; false when there is
// no start scene.
bool loadGame(Engine& engine, const AppOptions& options) {
  // Attached before any scene is built or loaded, so the recorder or the replay is already in
  // place when the game boots.
  if (gRecorder) gRecorder->attach(engine);
  if (gReplay) gReplay->attach(engine);
  // A developer scene replaces the start scene altogether. An unknown name is an error that lists
  // the known ones; there is no fallback to the game.
  if (!options.scene.empty()) {
    if (!buildDevScene(options.scene)) {
      log::error(format("--scene: no scene '{}' (known: {})", options.scene, devSceneNames()));
      return false;
    }
  } else if (!engine.loadStartScene()) {
    return false;
  }
  // Reached only with a scene in place, since each failed load above has returned false already.
  if (options.debugWindow) {
    DebugMgr::Instance();
    showAdTrailWindow(engine);
  }
  if (options.fps) GameObject::create("FPS")->addComponent<show_fps>();
  return true;
}

// A QA script against the game from its boot, headless or (for demos) in a window that shows every frame at
// about 60 a second.
int runScript(Engine& engine, const AppOptions& options) {
  // Stays null in a headless run and when no window can be opened. Below, this pointer alone
  // decides whether frames are shown and paced or run as fast as they can.
  std::unique_ptr<GameWindow> window;
  if (!options.headless) {
    WindowConfig config;
    config.width = options.screenWidth;
    config.height = options.screenHeight;
    try {
      window = GameWindow::open(engine, config);
      // Asked for only after the window has opened, so a headless script does not get here; for
      // that case runEngine handles --audio-device beforehand.
      engine.system<AudioSystem>().useDevice();
    } catch (const std::exception& e) {
      log::warn(format("{}; running the script headless instead", e.what()));
    }
  }
  qa::ScriptRunner runner(engine);
  qa::addGameCommands(runner);
  qa::addPlayCommands(runner);
  qa::addSdkCommands(runner);
  if (GameWindow* shown = window.get()) {
    // The lambdas hold a plain pointer. That works because window is declared before runner and is
    // therefore destroyed after it.
    runner.setBasePoller([shown] { shown->pumpEvents(); });
    auto last = std::chrono::steady_clock::now();
    // The lambda is mutable because it owns `last`, the deadline carried from one frame to the
    // next.
    runner.setAfterFrame([shown, last]() mutable {
      shown->present();
      // Paced to about 60 frames a second; a slow frame is not made up for by a burst.
      last = std::max(last + std::chrono::microseconds(16667), std::chrono::steady_clock::now());
      // Example: with the previous deadline at 100 ms and the time now 105 ms, the new deadline is
      // 116.667 ms and the sleep about 11.7 ms. If it is already 130 ms, the deadline becomes 130
      // ms, there is no wait, and later frames count from there.
      std::this_thread::sleep_until(last);
    });
  }
  // The scene loads (and the game boots) once the script was found sound.
  return qa::runScriptFile(runner, options.script.string(), [&engine, &options] {
    // The callback returns nothing, so a failed load is stored on the engine instead; runGame
    // reads it back and turns it into a non-zero exit.
    if (!loadGame(engine, options)) engine.fail("the game cannot start without its start scene");
  });
}

int runEngine(Engine& engine, const AppOptions& options);

// A run that ended because the game could not go on exits non-zero, whatever the run loop reported.
int runGame(const AppOptions& options) {
  // Made first and kept to the end of the function, so it spans the set-up, the run and the
  // failure report.
  RunLogs runLogs(options);
  // The save folder, platform, language and type registration are set outside the engine and come
  // before it is built, so the engine and the boot find them already in force.
  if (!options.saveDir.empty()) setSaveDirectory(options.saveDir);
  Device::configurePlatform(options.platform);
  if (!options.language.empty()) Device::setLanguageOverride(options.language);
  registerAllTypes();
  DevKeys::enabled = options.dev;
  // The clock follows frames in headless and screenshot runs, unless clockFollowsFrames holds a
  // value. That value then decides alone: a stored false keeps the real clock even when the run is
  // headless.
  EngineOptions engineOptions;
  engineOptions.dataRoot = options.dataDir;
  // A replay of a windowed run keeps that run's clock: its recorded calendar times.
  engineOptions.deterministicClock =
      options.clockFollowsFrames.value_or(options.headless || !options.screenshot.empty());
  Engine engine(engineOptions);
  // Kept in this scope so that it lasts through the whole run; being declared after the engine, it
  // is destroyed before it.
  AdTrailFile adTrail;
  if (!options.adsTrail.empty())
    if (std::string problem = adTrail.open(options.adsTrail); !problem.empty()) {
      log::error(problem);
      return 2;
    }
  // Filled from two sides: an exception that ended the run, or a failure the engine stored while
  // the run loop returned normally.
  std::optional<std::string> failure;
  int code = 0;
  try {
    code = runEngine(engine, options);
    // The recording is finished while the engine still exists, whatever code the run loop
    // returned.
    if (gRecorder) gRecorder->finish(engine);
    failure = engine.failure();
  } catch (const std::exception& e) {
    // Thrown while booting or loading data; the text names the file or object and the problem.
    failure = e.what();
    std::fprintf(stderr, "%s\n", e.what());
  }
  if (!failure) return code;
  // A player's windowed run shows why it closes; runs driven by tools only print it.
  bool interactive = !options.headless && options.script.empty() && options.screenshot.empty() &&
                     !options.frames && !options.autoplay;
  if (interactive) showErrorWindow("railroller", *failure);
  // A run loop that returned 0 although the engine holds a failure gives 1, and so does an
  // exception, which leaves code at 0. A code such as 2 is kept.
  return code != 0 ? code : 1;
}

// Applies the options that need a live engine, then takes the first run that fits: script, replay,
// autoplay over a level range, window, headless. The order decides when several are given; a
// script, for example, wins over --levels. Returns 2 for a bad option value or data folder and 1
// when the game cannot be loaded.
int runEngine(Engine& engine, const AppOptions& options) {
  // Screen size and insets are set before any branch boots the game, so the first layout can
  // already use them.
  engine.input().setScreenSize(options.screenWidth, options.screenHeight);
  if (!options.safeArea.empty()) {
    OptionValue<InputState::Insets> insets = readSafeArea(options.safeArea);
    if (!insets.value) {
      log::error(format("--safe-area must be L,T,R,B in pixels, each 0 or more (got '{}'): {}",
                        options.safeArea, insets.problem));
      return 2;
    }
    engine.input().setSafeAreaInsets(*insets.value);
  }
  // Tested before any branch loads data, so a wrong path gives one clear line instead of a failure
  // halfway through the boot.
  if (!std::filesystem::is_directory(options.dataDir)) {
    log::error(format("data folder '{}' does not exist (use --data DIR)", options.dataDir.string()));
    return 2;
  }
  // --levels counts as headless here because its branch below returns before the window code, even
  // without --headless.
  if (options.audioDevice && (options.headless || !options.levels.empty())) {
    engine.system<AudioSystem>().useDevice();
    engine.system<AudioClockPacer>();
  }
  if (!options.script.empty()) return runScript(engine, options);
  // Returns before the window branch, so the window options below play no part in a replay.
  if (gReplay) {
    if (!loadGame(engine, options)) return 1;
    return gReplay->run(engine);
  }
  if (options.autoplay && !options.levels.empty()) {
    // Read before loadGame, so a malformed range is refused without booting the game.
    auto range = parseLevelRange(options.levels);
    if (!range) {
      log::error(format("--levels must be A-B with 1 <= A <= B (got '{}')", options.levels));
      return 2;
    }
    if (!loadGame(engine, options)) return 1;
    return runAutoplayLevels(engine, range->first, range->second);
  }
  // Tells the code after the window attempt whether the game was already booted by the window's
  // callback.
  bool booted = false;
  auto boot = [&engine, &options, &booted](bool startBot) {
    // Set before the load, so a load that was tried and failed is not tried again on the same
    // engine.
    booted = true;
    if (!loadGame(engine, options)) return false;
    // The window passes false and starts the bot later from afterFrame; the headless path passes
    // true, as it has no such hook.
    if (options.autoplay && startBot) startAutoplay(engine);
    return true;
  };
  if (!options.headless) {
    // The callbacks set below capture locals of this function by reference, so they may be called
    // only until runWindowed returns.
    WindowOptions window;
    window.width = options.screenWidth;
    window.height = options.screenHeight;
    window.frames = options.frames;
    window.screenshot = options.screenshot;
    window.quality = options.quality;
    window.frameLog = options.frameLog;
    // The window opens first and boots the game while it shows, in the sky blue of the loading screen.
    window.boot = [&boot] { return boot(false); };
    // In a window the bot waits for the menu, so that the loading screen shows its frames as a player
    // sees them.
    bool botStarted = !options.autoplay;
    window.afterFrame = [&engine, &botStarted] {
      // Tried again after each frame until the bot reports that it started. Without --autoplay the
      // flag begins as true and this does nothing.
      if (!botStarted) botStarted = startAutoplayInMenu(engine);
    };
    if (options.playFrames) {
      // `left` is the lambda's own countdown. && stops at a false isGame, so calls during loading
      // or in the menu do not lower it. With --play-frames 3, the third call made during play
      // brings it to 0 and returns true.
      window.finished = [left = *options.playFrames]() mutable {
        return Common::Instance().isGame && --left == 0;
      };
    }
    window.firstColor[0] = 0.45f;
    window.firstColor[1] = 0.72f;
    window.firstColor[2] = 0.95f;
    window.frameTag = [] {
      // May be null. dynamic_cast of a null pointer gives null, so every test below then fails and
      // the tag is "none".
      rr::fsm::ProcedureBase* p = ProcedureMgr::Instance().currentProcedure();
      if (dynamic_cast<Procedure_Launch*>(p)) return "launch";
      if (dynamic_cast<Procedure_PreLoad*>(p)) return "loading";
      if (dynamic_cast<Procedure_Meun*>(p)) return "menu";
      if (dynamic_cast<Procedure_MainGame*>(p)) {
        // A won level: the camera's flight to the next start, then the win screen (bench/win_flight.py).
        if (Common::Instance().isGame) return "level";
        // isGame is false from here on, so only the two screens tell a won level from an idle one.
        UIMgr* screens = UIMgr::Instance();
        if (screens->IsAvtiveUIctrl("UI_GameWin") || screens->IsAvtiveUIctrl("UI_OpenBox"))
          return "level-win";
        return "level-idle";
      }
      return "none";
    };
    int code = runWindowed(engine, window);
    // Only a missing window leads on to the headless run. A screenshot needs a rendered picture,
    // so it returns kNoWindow to the caller instead.
    if (code != kNoWindow || !options.screenshot.empty()) return code;
    log::warn("no window can be opened here; running the game headless instead");
  }
  // Reached with --headless or after the window could not be opened. In the second case the
  // callback may have booted the game already, and a second boot would load the scene twice.
  if (!booted && !boot(true)) return 1;
  return runHeadless(engine, options);
}

}  // namespace
}  // namespace rr::app

// Declares the options, parses them, and then works through stages that each return when the
// command was theirs: option checks, benchmarks, settings, tools, data commands, recording set-up
// and finally the game. What main itself refuses returns 2; a parse error returns the code CLI11
// gives it.
int main(int argc, char** argv) {
  using rr::app::AppOptions;
  // CLI11 keeps references to the variables its options are bound to, so these locals must be
  // declared before the parser fills them and must not move.
  AppOptions options;
  CLI::App cli{"railroller: a ball rolling game"};
  cli.set_version_flag(
      "--version", [] { return rr::app::versionLine(); }, "Print the version and the commit, then exit");
  // --help shows the options in these groups, in this order.
  const std::string play = "Play";
  const std::string qa = "QA and automation";
  const std::string dataTools = "Data tools";
  const std::string developer = "Developer";
  // Bound as text and read by readScreenSize after the parse, so the default passes through the
  // same reading as a typed value.
  std::string screen = "540x960";
  std::string data;
  cli.add_option("--data", data,
                 "Folder of the shipped data (default: data/ next to the program, else the installed "
                 "share/railroller)")
      ->group(play);
  // Kept because its count is needed after the parse: only that tells an option left out from one
  // given an empty text.
  CLI::Option* saveDirOption = cli.add_option(
      "--save-dir", options.saveDir, "Folder of the saved game (default: ~/.local/share/railroller)");
  saveDirOption->group(play);
  cli.add_option("--platform", options.platform, "Platform the SDK runs as")
      ->check(CLI::IsMember({"editor", "android", "linux"}))
      ->group(play);
  cli.add_option("--screen", screen, "Screen size WxH in pixels (default 540x960)")->group(play);
  cli.add_flag("--headless", options.headless,
               "Run without a window or audio device, with fixed 1/60 s frames")
      ->group(qa);
  // Every --frames (the game's and the benchmarks') by the same rule.
  const CLI::Validator frameCount(
      [](std::string& text) -> std::string {
        // A CLI11 validator accepts by returning an empty string and refuses by returning the
        // message. Text that does not fit 32 bits yields no value, so words, 0, negatives and
        // overflow share one message.
        std::optional<std::int32_t> value = rr::text::parseInt32(text);
        if (!value || *value < 1)
          return "must be a whole number of frames from 1 to " +
                 std::to_string(std::numeric_limits<int>::max()) + " (got '" + text + "')";
        text = std::to_string(*value);  // the option's own conversion sees plain digits
        return {};
      },
      "INT:POSITIVE");
  cli.add_option("--frames", options.frames, "Run this many frames, then exit")->check(frameCount)->group(qa);
  cli.add_option("--screenshot", options.screenshot,
                 "Run --frames frames (default 60) in a window or offscreen, write the last as a PNG, exit")
      ->group(qa);
  cli.add_option("--script", options.script,
                 "Run a QA script against the game, then exit (see docs/qa-scripts.md)")
      ->group(qa);
  cli.add_flag(
         "--debug-window", options.debugWindow,
         "Show the debug window of what the game logs on a device (buttons ShowError and Clear) and the "
         "live list of the SDK's ad decisions")
      ->group(developer);
  cli.add_option("--language", options.language,
                 "System language tag, such as zh-CN or en (default: from LANG)")
      ->group(play);
  cli.add_option("--frame-log", options.frameLog,
                 "In a window: write each frame's start and end (steady clock, ns) and the procedure to FILE")
      ->group(qa);
  cli.add_flag("--autoplay", options.autoplay,
               "The bot plays, level after level, through the real input path")
      ->group(qa);
  // The loading screen waits for the shaders compiled beside it, so its length in frames depends on
  // the machine: this counts only what comes after.
  cli.add_option("--play-frames", options.playFrames,
                 "With --autoplay in a window: exit after this many frames of play")
      ->check(frameCount)
      ->group(qa);
  cli.add_option("--levels", options.levels,
                 "With --autoplay: play levels A-B headless, report each, exit 1 if one cannot be won")
      ->group(qa);
  rr::app::SettingsSources settingsSources;
  std::string settingsFile;
  std::string logLevel = "info";
  cli.add_option("--log-level", logLevel,
                 "Lowest level of the lines the console and the run's log file show (a windowed run writes "
                 "one to $XDG_STATE_HOME/railroller/logs/)")
      ->check(CLI::IsMember({"info", "warning", "error"}))
      ->group(play);
  cli.add_option("--settings", settingsFile,
                 "Deployment settings file (default: $XDG_CONFIG_HOME/railroller/settings.json)")
      ->group(play);
  // Each --set takes exactly one value, so a subcommand written after it is not swallowed as
  // another setting; take_all then keeps every occurrence, in order.
  cli.add_option(
         "--set", settingsSources.sets,
         "KEY=VALUE: one deployment setting, over the settings file (repeatable; see 'tool settings --help')")
      ->allow_extra_args(false)
      ->take_all()
      ->group(play);
  cli.add_option(
         "--safe-area", options.safeArea,
         "L,T,R,B: pixels along the left, top, right and bottom edges that a notch, rounded corners or "
         "system bars cover (SDL reports none); corner widgets keep clear of them")
      ->group(play);
  cli.add_flag("--audio-device", options.audioDevice,
               "Headless runs play through the sound device, game time paced by the sound played "
               "(with SDL_AUDIODRIVER=disk: record the mix; the program logs its peak and clipping)")
      ->group(qa);
  cli.add_option(
         "--record", options.record,
         "Write what this run takes from outside (input, frame times, clock, seed, host messages, the "
         "starting preferences) to FILE, for --replay")
      ->group(qa);
  cli.add_option(
         "--replay", options.replay,
         "Run a recording again headless with the same build and data; exit 0 when it ends as recorded")
      ->group(qa);
  cli.add_option("--ads-trail", options.adsTrail,
                 "Write every ad decision of the SDK (shown or not, and why) to FILE as JSON lines")
      ->group(qa);
  std::string quality = "auto";
  // Steps count from 0, so the highest one is the count less one: with four steps, 0 to 3 are
  // valid.
  const std::string qualitySteps = std::to_string(rr::AdaptiveQuality::steps().size() - 1);
  cli.add_option("--quality", quality,
                 "3D quality: 'auto' (the low-end mode lowers the render scale and shadows while frames run "
                 "late, and raises them again) or a fixed step from 0 (full) to " +
                     qualitySteps)
      ->check(CLI::Validator(
          [qualitySteps](const std::string& text) -> std::string {
            if (text == "auto") return {};
            // Only tests the text here. The bound variable stays a string, because "auto" has no
            // number, and is read again after the parse.
            if (!rr::app::readQualityStep(text, rr::AdaptiveQuality::steps().size()))
              return "must be 'auto' or a step from 0 to " + qualitySteps + " (got '" + text + "')";
            return {};
          },
          "auto|STEP"))
      ->group(play);
  cli.add_flag("--dev", options.dev, "Developer shortcuts: the space bar puts the ball on the goal")
      ->group(developer);
  cli.add_option("--scene", options.scene, "Start a developer scene instead of the game: " + devSceneNames())
      ->group(developer);
  cli.add_flag("--fps", options.fps, "Show the frame rate in the lower left corner")->group(developer);
  cli.footer(
      "Controls: hold the left mouse button (or a finger) and drag to roll the ball; the arrow keys or\n"
      "A/D steer and W/S (Up/Down) roll forward and brake; Escape pauses a level and closes the top\n"
      "pop-up elsewhere.");
  // Global options may stand before or after subcommands.
  cli.allow_extras(false);
  // An option a subcommand does not know is passed up to its parent. Subcommands copy this setting
  // when they are added, so it must come before the add_subcommand calls.
  cli.fallthrough();

  // Exactly one benchmark must follow; a bare "bench" is a parse error.
  CLI::App* bench = cli.add_subcommand("bench", "Built-in benchmarks")->require_subcommand(1);
  bench->group(developer);
  CLI::App* course =
      bench->add_subcommand("course", "Physics course: box tiles, moving cubes, a rolling ball");
  int courseFrames = 3000;
  // Belongs to the subcommand and fills courseFrames, not options.frames; the variable's initial
  // value is the default length.
  course->add_option("--frames", courseFrames, "Frames of 1/60 s to run")->check(frameCount);
  CLI::App* rolling = bench->add_subcommand(
      "rolling", "Rolling course: box tiles, kinematic cubes beside the line, a ball rolling all the way");
  int rollingFrames = 3600;
  rolling->add_option("--frames", rollingFrames, "Frames of 1/60 s to run")->check(frameCount);
  CLI::App* tool = cli.add_subcommand("tool", "Support tools")->require_subcommand(1);
  tool->group(dataTools);
  // These three objects hook their commands into the parser as they are built, so they must exist
  // before the parse and live until their runIfParsed calls.
  rr::app::AesToolCommand aesTool(*tool);
  rr::app::SettingsToolCommand settingsTool(*tool);
  rr::app::DataCommands dataCommands(cli, *tool);
  // Works only after DataCommands has added the command, since get_subcommand throws for an
  // unknown name.
  cli.get_subcommand("check-data")->group(dataTools);

  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // --help and --version arrive here as well: CLI11 throws for them, and exit prints their text
    // and returns 0.
    return cli.exit(e);
  }
  // An empty folder name would fall back to the real save in the home folder.
  if (saveDirOption->count() > 0 && options.saveDir.empty()) {
    std::fprintf(stderr, "railroller: --save-dir needs a folder name (got an empty one)\n");
    return 2;
  }
  if (!options.levels.empty() && !options.autoplay) {
    std::fprintf(stderr, "railroller: --levels %s needs --autoplay (the bot plays those levels)\n",
                 options.levels.c_str());
    return 2;
  }
  if (options.playFrames && !options.autoplay) {
    std::fprintf(stderr, "railroller: --play-frames needs --autoplay (the bot plays those frames)\n");
    return 2;
  }
  if (options.playFrames && options.headless) {
    std::fprintf(stderr, "railroller: --play-frames is for a window run (a headless run counts --frames)\n");
    return 2;
  }
  rr::app::OptionValue<rr::app::ScreenSize> size = rr::app::readScreenSize(screen);
  if (!size.value) {
    std::fprintf(stderr,
                 "railroller: --screen must be WIDTHxHEIGHT in pixels, such as 540x960 (got '%s'): %s\n",
                 screen.c_str(), size.problem.c_str());
    return 2;
  }
  options.screenWidth = size.value->width;
  options.screenHeight = size.value->height;
  // Dereferenced without a test because IsMember lets only the three listed names through. A name
  // added to that list must also be known to parseLogLevel.
  options.logLevel = *rr::app::parseLogLevel(logLevel);
  rr::log::setConsoleLevel(options.logLevel);
  // With "auto", options.quality keeps its default. A step has already passed the validator with
  // the same bound, so this reading gives a value.
  if (quality != "auto")
    options.quality = rr::app::readQualityStep(quality, rr::AdaptiveQuality::steps().size());
  // The benchmarks return before the settings and the data folder are looked at, so they run
  // without either.
  if (course->parsed()) return rr::app::runBenchCourse(courseFrames);
  if (rolling->parsed()) return rr::app::runBenchRolling(rollingFrames);
  // An empty name leaves `file` unset, which selects the default settings file.
  if (!settingsFile.empty()) settingsSources.file = settingsFile;
  // Must precede "tool settings", which prints the effective values; a bad file or --set therefore
  // stops that command too.
  if (!rr::app::loadDeploymentSettings(settingsSources, std::cerr)) return 2;
  if (std::optional<int> code = settingsTool.runIfParsed()) return *code;
  if (std::optional<int> code = aesTool.runIfParsed()) return *code;
  // Settled only now because the two tools above are not given it; the data commands and the game
  // receive it through options.
  options.dataDir = data.empty() ? rr::app::defaultDataDir(argv[0]) : std::filesystem::path(data);
  if (std::optional<int> code = dataCommands.runIfParsed(options)) return *code;
  // The == compares "record given" with "replay given". It is true when both or neither are, and
  // the first line has already ruled out neither, so here it catches both together.
  if ((!options.record.empty() || !options.replay.empty()) &&
      (!options.screenshot.empty() || !options.record.empty() == !options.replay.empty() ||
       (!options.replay.empty() && !options.script.empty()))) {
    std::fprintf(stderr,
                 "railroller: --record and --replay go without each other and --screenshot; --replay "
                 "without --script (the recording holds the script's input)\n");
    return 2;
  }
  rr::app::RunRecorder recorder;
  rr::app::RunReplay replay;
  if (!options.record.empty()) {
    if (std::string problem = recorder.open(options.record, options); !problem.empty()) {
      std::fprintf(stderr, "railroller: %s\n", problem.c_str());
      return 2;
    }
    // Set only after open succeeded, so loadGame does not attach a recorder that has no file.
    rr::app::gRecorder = &recorder;
  }
  if (!options.replay.empty()) {
    if (std::string problem = replay.load(options.replay, options); !problem.empty()) {
      std::fprintf(stderr, "railroller: %s\n", problem.c_str());
      return 2;
    }
    rr::app::gReplay = &replay;
  }
  return rr::app::runGame(options);
}
