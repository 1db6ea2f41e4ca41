// Child processes for tests that run the program itself.
#include "tests/support/child_process.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>

namespace rr::test {

ChildProcess::ChildProcess(const std::filesystem::path& program, const std::vector<std::string>& args,
                           std::filesystem::path outputFile)
    : outputFile_(std::move(outputFile)) {
  // The argument list is built before the fork, so the child only has to make plain system calls
  // before it becomes the program.
  std::vector<std::string> argv{program.string()};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> pointers;
  // These point into the strings of argv, which must not change until execv has run.
  for (std::string& a : argv) pointers.push_back(a.data());
  pointers.push_back(nullptr);
  // O_CLOEXEC closes this descriptor at exec; the copies on 1 and 2 stay open for the program.
  int out = ::open(outputFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (out < 0) throw std::runtime_error("cannot create " + outputFile_.string());
  // If execv fails, the child leaves with code 127 through _exit, which skips the exit handlers
  // and stream buffers inherited from the test.
  pid_ = ::fork();
  if (pid_ == 0) {
    ::dup2(out, 1);
    ::dup2(out, 2);
    ::execv(pointers[0], pointers.data());
    ::_exit(127);
  }
  ::close(out);
  if (pid_ < 0) throw std::runtime_error("fork failed");
}

ChildProcess::~ChildProcess() {
  if (pid_ > 0) kill();
}

ProcessEnd ChildProcess::reap(int status, bool timedOut) {
  // Cleared at once, so the destructor and sendSignal can't hit another process that was given the
  // same number.
  pid_ = -1;
  ProcessEnd end;
  end.timedOut = timedOut;
  if (WIFEXITED(status)) end.exitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) end.signal = WTERMSIG(status);
  // Read only after the child has ended, so what it wrote is in the file.
  std::ifstream in(outputFile_, std::ios::binary);
  end.output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return end;
}

ProcessEnd ChildProcess::wait(std::chrono::milliseconds limit) {
  auto deadline = std::chrono::steady_clock::now() + limit;
  int status = 0;
  while (std::chrono::steady_clock::now() < deadline) {
    // WNOHANG returns 0 while the child runs, so the loop can check the deadline every 5 ms.
    pid_t done = ::waitpid(pid_, &status, WNOHANG);
    if (done == pid_) return reap(status, false);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ProcessEnd end = kill();
  end.timedOut = true;
  return end;
}

ProcessEnd ChildProcess::kill() {
  ::kill(pid_, SIGKILL);
  // This wait has no limit, as SIGKILL can't be caught or ignored.
  int status = 0;
  ::waitpid(pid_, &status, 0);
  return reap(status, false);
}

void ChildProcess::sendSignal(int sig) {
  if (pid_ > 0) ::kill(pid_, sig);
}

ProcessEnd runProgram(const std::filesystem::path& program, const std::vector<std::string>& args,
                      std::chrono::milliseconds limit) {
  // The test's own process id keeps test programs that run at the same time from sharing a file.
  std::filesystem::path output =
      std::filesystem::temp_directory_path() / ("rr-child-" + std::to_string(::getpid()) + ".out");
  ProcessEnd end = ChildProcess(program, args, output).wait(limit);
  std::filesystem::remove(output);
  return end;
}

}  // namespace rr::test
