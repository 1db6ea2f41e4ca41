/*
 * Writes the process-wide log to a fresh file for each run and deletes the oldest files of earlier
 * runs. The constructor makes the folder and file, prunes, then registers a listener, through
 * which each logged line reaches writeLine to be filtered, stamped, escaped and flushed. Pruning,
 * which the crash reports share, relies on file names that sort by time.
 */
#include "engine/log/run_log_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <stdexcept>
#include <vector>

#include "engine/log/format.hpp"
#include "engine/log/outside_text.hpp"

namespace rr::log {
namespace {

const char* levelName(Level level) {
  switch (level) {
    case Level::Info:
      return "info";
    case Level::Warning:
      return "warning";
    case Level::Error:
      return "error";
  }
  return "info";
}

std::tm localTime(std::time_t t) {
  std::tm parts{};
  localtime_r(&t, &parts);
  return parts;
}

}  // namespace

// Fixed-width fields, year first and milliseconds padded (7 gives "007"), make name order follow
// local time, as keepNewest expects. The process id keeps apart two runs started in the same
// millisecond.
std::string runStamp() {
  using namespace std::chrono;
  auto now = system_clock::now();
  std::tm parts = localTime(system_clock::to_time_t(now));
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
  auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  return format("{}.{:03}-{}", text, millis, static_cast<long>(::getpid()));
}

void keepNewest(const std::filesystem::path& folder, std::string_view prefix, std::string_view suffix,
                std::size_t keep) {
  // A folder that does not exist yet gives an empty listing through ec rather than an exception.
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    std::string name = entry.path().filename().string();
    if (name.size() >= prefix.size() + suffix.size() && name.starts_with(prefix) && name.ends_with(suffix) &&
        entry.is_regular_file(ec))
      files.push_back(entry.path());
  }
  if (files.size() <= keep) return;
  std::sort(files.begin(), files.end());
  // With 12 files and keep 10, i takes 0 and 1, so the two oldest go. A failed removal is passed
  // over.
  for (std::size_t i = 0; i + keep < files.size(); ++i) std::filesystem::remove(files[i], ec);
}

RunLogFile::RunLogFile(const std::filesystem::path& folder, std::string_view prefix, std::size_t keep,
                       Level level)
    : level_(level) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec)
    throw std::runtime_error(format("log folder '{}' cannot be made: {}", folder.string(), ec.message()));
  // What a run logs is the player's business: the folder and its files are the owner's only.
  ::chmod(folder.c_str(), 0700);
  path_ = folder / format("{}-{}.log", prefix, runStamp());
  int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0)
    throw std::runtime_error(
        format("log file '{}' cannot be made: {}", path_.string(), std::strerror(errno)));
  // On success file_ owns fd and fclose closes both. On failure fd must be closed by hand, as a
  // throwing constructor runs no destructor.
  file_ = ::fdopen(fd, "w");
  if (!file_) {
    ::close(fd);
    throw std::runtime_error(format("log file '{}' cannot be written", path_.string()));
  }
  // Runs after the open, so the new file counts towards keep; the minimum of 1 stops a keep of 0
  // from deleting it.
  keepNewest(folder, std::string(prefix) + "-", ".log", std::max<std::size_t>(keep, 1));
  listener_ = addListener([this](Level lineLevel, std::string_view text) { writeLine(lineLevel, text); });
}

RunLogFile::~RunLogFile() {
  // Unregistered before the close, so that later lines are not sent to a closed file.
  removeListener(listener_);
  std::fclose(file_);
}

int RunLogFile::descriptor() const { return ::fileno(file_); }

void RunLogFile::writeLine(Level level, std::string_view text) {
  if (level < level_) return;
  using namespace std::chrono;
  auto now = system_clock::now();
  std::tm parts = localTime(system_clock::to_time_t(now));
  char stamp[16];
  std::strftime(stamp, sizeof stamp, "%H:%M:%S", &parts);
  auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  // Whatever reached the log (an answer, a host message, a file's text) stays one bounded line.
  std::string line =
      format("{}.{:03} {} {}\n", stamp, millis, levelName(level), outsideText(text, kRunLogLineLimit));
  // The line is built outside the lock; write and flush share it, so lines from several threads do
  // not mix.
  std::lock_guard lock(mutex_);
  std::fwrite(line.data(), 1, line.size(), file_);
  // A line written is a line kept, whatever ends the run next.
  std::fflush(file_);
}

}  // namespace rr::log
