// One log file per run in a folder a player can send from: each line as the console shows it, made
// inert and bounded; only the newest few files of the folder are kept.
#pragma once
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/log/log.hpp"

namespace rr::log {

// The longest a line of a run's log file may be, in bytes; a longer one is cut and says so.
inline constexpr std::size_t kRunLogLineLimit = 4096;

class RunLogFile {
 public:
  // Creates `folder` (readable by its owner only) and a new file "<prefix>-<stamp>.log" in it, and
  // removes the oldest "<prefix>-*.log" so that `keep` remain, this one among them. Lines from `level`
  // up are written from then on. Throws std::runtime_error naming the file when it cannot be made.
  RunLogFile(const std::filesystem::path& folder, std::string_view prefix, std::size_t keep, Level level);
  ~RunLogFile();
  RunLogFile(const RunLogFile&) = delete;
  RunLogFile& operator=(const RunLogFile&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // The open file's descriptor, for a fatal-signal handler that may only write(2).
  int descriptor() const;

 private:
  void writeLine(Level level, std::string_view text);

  std::filesystem::path path_;
  std::mutex mutex_;  // lines may come from more than one thread
  std::FILE* file_ = nullptr;
  Level level_;
  int listener_ = 0;
};

// "20270104-141014.856-4711": the local start time with milliseconds and the process id. Names made
// from it sort by age and do not collide between runs.
std::string runStamp();

// Removes the files of `folder` named "<prefix>...<suffix>" but the `keep` last in name order.
void keepNewest(const std::filesystem::path& folder, std::string_view prefix, std::string_view suffix,
                std::size_t keep);

}  // namespace rr::log
