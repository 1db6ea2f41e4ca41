// Where the SDK's ad-decision trail is shown: a file of JSON lines (--ads-trail) and a live list in the
// debug window (--debug-window).
#pragma once
#include <cstdio>
#include <filesystem>
#include <string>

namespace rr {
class Engine;
}

namespace rr::app {

class AdTrailFile {
 public:
  AdTrailFile() = default;
  ~AdTrailFile();
  AdTrailFile(const AdTrailFile&) = delete;
  AdTrailFile& operator=(const AdTrailFile&) = delete;

  // Starts the file afresh; every record from now on is one line, written at once. Returns the
  // problem (naming the file) when it cannot be written, else an empty text.
  std::string open(const std::filesystem::path& file);

 private:
  std::FILE* file_ = nullptr;
  int listener_ = 0;
};

// A debug window "Ad decisions" that lists the newest records of the trail, newest first.
void showAdTrailWindow(Engine& engine);

}  // namespace rr::app
