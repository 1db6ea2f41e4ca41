// What the command line asked the program to do.
#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "engine/log/log.hpp"

namespace rr::app {

struct AppOptions {
  bool headless = false;
  std::optional<int> frames;  // run this many frames, then exit
  // With the bot in a window: exit after this many frames of play, however long the start takes.
  std::optional<int> playFrames;
  std::filesystem::path dataDir;
  std::filesystem::path saveDir;  // empty: the platform default
  std::string platform = "editor";
  int screenWidth = 540;
  int screenHeight = 960;
  bool debugWindow = false;                // the on-screen list of what the game logs on a device
  std::string language;                    // empty: from the environment
  std::filesystem::path script;            // a QA script to run
  std::filesystem::path screenshot;        // write the last frame here, then exit
  bool autoplay = false;                   // the bot plays
  std::string levels;                      // with autoplay: the levels to play and report ("1-50")
  bool dev = false;                        // developer shortcuts on
  std::string safeArea;                    // "L,T,R,B" pixels a notch or system bars cover
  bool audioDevice = false;                // headless, yet through the sound device, paced by it
  std::filesystem::path record;            // write what the run takes from outside here
  std::filesystem::path replay;            // run a recording again, headless
  std::optional<bool> clockFollowsFrames;  // set by a replay: the recorded run's kind of clock
  std::filesystem::path adsTrail;          // the SDK's ad decisions as JSON lines
  log::Level logLevel = log::Level::Info;  // the console's and the run log's lowest level
  std::string scene;                       // a developer scene instead of the game ("dev/demo")
  bool fps = false;                        // the frame-rate label on top of every screen
  std::optional<std::size_t> quality;      // the 3D pass's quality step; nothing: chosen by frame times
  std::filesystem::path frameLog;          // windowed: one line per frame with its times and procedure
};

// Where the shipped data is when no --data is given: next to the binary, else the working folder.
std::filesystem::path defaultDataDir(const char* argv0);

}  // namespace rr::app
