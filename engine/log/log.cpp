// Console log over spdlog; listeners get every line whatever the console level.
#include "engine/log/log.hpp"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <atomic>
#include <map>

namespace rr::log {
namespace {

// Writes each message to a coloured stderr logger and hands it to the registered listeners. One
// shared State holds the logger, the console settings and the listeners; its mutex guards the
// listener map and the id counter, while the console settings are atomics read without it. The
// shorthand functions go through write, and Capture is itself a listener that stores lines under
// its own mutex.
struct State {
  std::mutex mutex;
  std::map<int, Listener> listeners;
  int nextId = 1;
  std::shared_ptr<spdlog::logger> console;
  std::atomic<bool> consoleEnabled{true};
  std::atomic<Level> consoleLevel{Level::Info};

  State() {
    console = spdlog::stderr_color_mt("railroller");
    console->set_pattern("%H:%M:%S.%e %^%l%$ %v");
    // The logger passes everything, so consoleLevel in write alone decides what is shown.
    console->set_level(spdlog::level::trace);
  }
};

State& state() {
  static State s;
  return s;
}

spdlog::level::level_enum toSpd(Level level) {
  switch (level) {
    case Level::Info:
      return spdlog::level::info;
    case Level::Warning:
      return spdlog::level::warn;
    case Level::Error:
      return spdlog::level::err;
  }
  return spdlog::level::info;
}

}  // namespace

void write(Level level, std::string_view message) {
  State& s = state();
  // The message goes in as an argument, so braces inside it are not read as placeholders.
  if (s.consoleEnabled && level >= s.consoleLevel) s.console->log(toSpd(level), "{}", message);
  // Listeners may log themselves; call them on a copy so that they can add or remove listeners.
  std::map<int, Listener> listeners;
  {
    std::lock_guard lock(s.mutex);
    listeners = s.listeners;
  }
  for (auto& [id, listener] : listeners) listener(level, message);
}

void info(std::string_view message) { write(Level::Info, message); }
void warn(std::string_view message) { write(Level::Warning, message); }
void error(std::string_view message) { write(Level::Error, message); }

void setConsoleLevel(Level level) { state().consoleLevel = level; }
void setConsoleEnabled(bool enabled) { state().consoleEnabled = enabled; }

int addListener(Listener listener) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  // Ids grow and are not reused, so a stale id cannot remove a newer listener; map order is
  // therefore registration order.
  int id = s.nextId++;
  s.listeners.emplace(id, std::move(listener));
  return id;
}

void removeListener(int id) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  s.listeners.erase(id);
}

Capture::Capture() {
  id_ = addListener([this](Level level, std::string_view text) {
    std::lock_guard lock(mutex_);
    lines_.push_back({level, std::string(text)});
  });
}

Capture::~Capture() { removeListener(id_); }

std::vector<Line> Capture::lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

// Takes no lock here: count locks mutex_, which is not recursive.
bool Capture::contains(std::string_view fragment) const { return count(fragment) > 0; }

// Counts matching lines, not occurrences: a line holding the fragment twice adds one.
std::size_t Capture::count(std::string_view fragment) const {
  std::lock_guard lock(mutex_);
  std::size_t n = 0;
  for (const Line& line : lines_)
    if (line.text.find(fragment) != std::string::npos) ++n;
  return n;
}

void Capture::clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

}  // namespace rr::log
