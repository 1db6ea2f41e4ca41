// Runs the program under test as a child process: its output in a file, its end by exit code or
// signal, with a time limit and a hard kill for crash tests.
#pragma once
#include <sys/types.h>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace rr::test {

struct ProcessEnd {
  std::optional<int> exitCode;  // set when the program exited
  std::optional<int> signal;    // set when a signal ended it
  bool timedOut = false;        // killed because it ran past the limit
  std::string output;           // standard output and error, interleaved
};

class ChildProcess {
 public:
  // Starts `program` with `args`; both output streams go to `outputFile`.
  ChildProcess(const std::filesystem::path& program, const std::vector<std::string>& args,
               std::filesystem::path outputFile);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Waits for the end; past `limit` the child is killed and `timedOut` set.
  ProcessEnd wait(std::chrono::milliseconds limit);
  // SIGKILL now, then reaps the child.
  ProcessEnd kill();
  // Sends `sig` (such as SIGSEGV, as a fault would) without waiting.
  void sendSignal(int sig);

 private:
  ProcessEnd reap(int status, bool timedOut);
  pid_t pid_ = -1;
  std::filesystem::path outputFile_;
};

// Starts, waits up to `limit` and returns how it ended.
ProcessEnd runProgram(const std::filesystem::path& program, const std::vector<std::string>& args,
                      std::chrono::milliseconds limit = std::chrono::seconds(60));

}  // namespace rr::test
