// The one console log of the program: levels, a process-wide sink, and capture for tests.
#pragma once
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace rr::log {

enum class Level { Info, Warning, Error };

void info(std::string_view message);
void warn(std::string_view message);
void error(std::string_view message);
void write(Level level, std::string_view message);

// Lines below this level are not written to the console (they still reach listeners).
void setConsoleLevel(Level level);
// Silences the console entirely (listeners still receive every line); used by tests and benchmarks.
void setConsoleEnabled(bool enabled);

struct Line {
  Level level;
  std::string text;
};

// A listener sees every line (on-screen log windows, QA scripts, tests). Returns an id for removal.
using Listener = std::function<void(Level, std::string_view)>;
int addListener(Listener listener);
void removeListener(int id);

// Collects every line written while it lives.
class Capture {
 public:
  Capture();
  ~Capture();
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;

  std::vector<Line> lines() const;
  bool contains(std::string_view fragment) const;
  std::size_t count(std::string_view fragment) const;
  void clear();

 private:
  int id_;
  mutable std::mutex mutex_;
  std::vector<Line> lines_;
};

}  // namespace rr::log
