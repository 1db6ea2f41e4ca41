// Recording a run and replaying it: everything the frame loop takes from outside (the input of each
// frame's poll, the frame times, the calendar clock, the random master seed, the host messages, the
// preferences at the start) in a small versioned file of JSON lines (docs/data-formats.md), and a
// headless replay that runs it again and compares the end.
#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "app/app_options.hpp"

namespace rr {
class Engine;
}

namespace rr::app {

inline constexpr int kRecordFormatVersion = 1;

class RunRecorder {
 public:
  RunRecorder();
  ~RunRecorder();
  // Opens the file (before the engine exists: the calendar clock of the run is the recording's from
  // the start). Returns the problem, naming the file, or an empty text.
  std::string open(const std::filesystem::path& file, const AppOptions& options);
  // Just before the game boots: the header with the preferences as they are now; from then on each
  // frame is written.
  void attach(Engine& engine);
  // After the run: the last frame and the end (frame count, stored save record, the game's log lines).
  void finish(Engine& engine);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

class RunReplay {
 public:
  RunReplay();
  ~RunReplay();
  // Reads the file and checks that this program and `options.dataDir` are the ones it was recorded
  // with; returns the problem (a replay then stops), or an empty text. On success `options` is the
  // recorded run's, headless, in a fresh temporary save folder.
  std::string load(const std::filesystem::path& file, AppOptions& options);
  // Before the game boots: the recorded preferences, seed and clock; the input and host messages.
  void attach(Engine& engine);
  // Runs the recorded frames (a levels run runs its levels), then compares the end with the
  // recording and says how it went. 0: the same; 1: it differs; 2: it could not run.
  int run(Engine& engine);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// A fingerprint of a data folder: every file's relative path and bytes (FNV-1a, 64 bits, hex).
std::string dataFingerprint(const std::filesystem::path& folder);

}  // namespace rr::app
