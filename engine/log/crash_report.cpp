#include "engine/log/crash_report.hpp"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <system_error>
#include <vector>

#include "engine/log/format.hpp"
#include "engine/log/run_log_file.hpp"

namespace rr::log {
namespace {

// Everything the handler needs is made before a signal comes: it may only call functions that are
// safe in a signal handler (open, write, close, raise) and backtrace, whose library is loaded ahead.
char reportPath[4096];
// The folders to make before the report, outermost first: a run that never crashes leaves none.
constexpr int kMaxFolders = 8;
char folders[kMaxFolders][4096];
int folderCount = 0;
char version[512];
int logFd = -1;
volatile sig_atomic_t handling = 0;
alignas(16) char handlerStack[64 * 1024];

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

const char* signalName(int sig) {
  switch (sig) {
    case SIGSEGV:
      return "SIGSEGV";
    case SIGBUS:
      return "SIGBUS";
    case SIGFPE:
      return "SIGFPE";
    case SIGILL:
      return "SIGILL";
    case SIGABRT:
      return "SIGABRT";
    default:
      return "signal";
  }
}

void put(int fd, const char* text) {
  if (fd < 0) return;
  std::size_t left = std::strlen(text);
  while (left > 0) {
    ssize_t n = ::write(fd, text, left);
    if (n <= 0) return;
    text += n;
    left -= static_cast<std::size_t>(n);
  }
}

// Decimal text of a small number, without the library's formatting.
const char* decimal(long value, char (&buffer)[24]) {
  char* end = buffer + sizeof buffer - 1;
  *end = '\0';
  bool negative = value < 0;
  unsigned long v = negative ? 0UL - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
  do {
    *--end = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v != 0);
  if (negative) *--end = '-';
  return end;
}

void onFatalSignal(int sig, siginfo_t*, void*) {
  if (handling) {
    // A fault inside the report: end at once.
    ::signal(sig, SIG_DFL);
    ::raise(sig);
    return;
  }
  handling = 1;
  char number[24];
  for (int i = 0; i < folderCount; ++i) ::mkdir(folders[i], 0700);
  int fd = ::open(reportPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  put(fd, "fatal signal ");
  put(fd, decimal(sig, number));
  put(fd, " (");
  put(fd, signalName(sig));
  put(fd, ")\n");
  put(fd, version);
  put(fd, "\nbacktrace:\n");
  void* frames[64];
  int count = ::backtrace(frames, 64);
  if (fd >= 0) ::backtrace_symbols_fd(frames, count, fd);
  if (fd >= 0) ::close(fd);
  for (int out : {STDERR_FILENO, logFd}) {
    put(out, "fatal signal ");
    put(out, signalName(sig));
    put(out, fd >= 0 ? "; report written to " : "; the report could not be written to ");
    put(out, reportPath);
    put(out, "\n");
  }
  ::signal(sig, SIG_DFL);
  ::raise(sig);
}

void copyInto(char* into, std::size_t size, std::string_view text) {
  std::size_t n = std::min(text.size(), size - 1);
  std::memcpy(into, text.data(), n);
  into[n] = '\0';
}

}  // namespace

std::filesystem::path installCrashReport(const std::filesystem::path& folder, std::string_view versionLine,
                                         int logDescriptor, std::size_t keep) {
  keepNewest(folder, "crash-", ".txt", keep > 0 ? keep - 1 : 0);
  std::error_code ec;
  std::vector<std::filesystem::path> missing;
  for (std::filesystem::path at = folder; !at.empty() && !std::filesystem::exists(at, ec);
       at = at.parent_path()) {
    missing.push_back(at);
    if (at == at.parent_path()) break;
  }
  folderCount = 0;
  for (auto it = missing.rbegin(); it != missing.rend() && folderCount < kMaxFolders; ++it)
    copyInto(folders[folderCount++], sizeof folders[0], it->string());
  std::filesystem::path path = folder / format("crash-{}.txt", runStamp());
  copyInto(reportPath, sizeof reportPath, path.string());
  copyInto(version, sizeof version, versionLine);
  logFd = logDescriptor;
  // The first backtrace loads the unwinder; in the handler it would allocate.
  void* warmUp[4];
  ::backtrace(warmUp, 4);

  stack_t stack{};
  stack.ss_sp = handlerStack;
  stack.ss_size = sizeof handlerStack;
  ::sigaltstack(&stack, nullptr);
  struct sigaction action {};
  action.sa_sigaction = onFatalSignal;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  for (int sig : kSignals) ::sigaction(sig, &action, nullptr);
  return path;
}

}  // namespace rr::log
