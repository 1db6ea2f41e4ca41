// The run's log file (kept files, inert and bounded lines, its level) and the fatal-signal report.
#include "engine/log/run_log_file.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <set>

#include "engine/log/crash_report.hpp"
#include "tests/support/file_text.hpp"
#include "tests/support/temp_dir.hpp"

namespace rr::test {
namespace {

namespace fs = std::filesystem;

// Runs the run-log file and the crash report against real folders, files and processes, then reads
// back what they left on disk. The log tests build a RunLogFile in a temporary folder and write
// through the global log calls, which reach it while the object lives; the text is read once its
// scope has ended. The crash tests cannot die in the test process, so crashWith forks a child that
// installs the report and raises the signal, while the parent waits and gathers the exit signal,
// the report and the run log.
std::set<std::string> namesIn(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

// The limit counts the log being opened: 11 old logs and the new one make 12, so with a limit of
// 10 two must go. Age is told here by the names: i = 0 to 9 give 20200100-00000 to 20200100-00009,
// and i = 10 gives 20200101-00000, the newest of the old ones.
TEST(RunLogFile, KeepsTheTenNewestRunLogsAndNothingElseIsTouched) {
  TempDir dir;
  fs::create_directories(dir / "logs");
  // Eleven logs of earlier runs, oldest first by name, and files that are not run logs.
  for (int i = 0; i < 11; ++i)
    std::ofstream(
        dir / "logs" /
        ("railroller-2020010" + std::to_string(i / 10) + "-0000" + std::to_string(i % 10) + ".000-1.log"))
        << "old";
  for (const char* other : {"crash-20200101-000000.000-1.txt", "notes.txt", "railroller.cfg"})
    std::ofstream(dir / "logs" / other) << "keep";

  log::RunLogFile file(dir / "logs", "railroller", 10, log::Level::Info);
  std::set<std::string> names = namesIn(dir / "logs");
  std::size_t runLogs = 0;
  // Prefix and suffix are both needed to count a run log: railroller.cfg lacks the dash and the
  // .log ending, so it must not count toward the limit.
  for (const std::string& name : names)
    if (name.starts_with("railroller-") && name.ends_with(".log")) ++runLogs;
  EXPECT_EQ(runLogs, 10u);
  EXPECT_TRUE(names.count(file.path().filename().string()));
  // The two oldest went; the newest earlier one stayed.
  EXPECT_FALSE(names.count("railroller-20200100-00000.000-1.log"));
  EXPECT_FALSE(names.count("railroller-20200100-00001.000-1.log"));
  EXPECT_TRUE(names.count("railroller-20200101-00000.000-1.log"));
  for (const char* other : {"crash-20200101-000000.000-1.txt", "notes.txt", "railroller.cfg"})
    EXPECT_TRUE(names.count(other)) << other;
}

// One old log and the new one stay below ten, so both remain.
TEST(RunLogFile, FewerThanTheLimitAreAllKept) {
  TempDir dir;
  fs::create_directories(dir / "logs");
  std::ofstream(dir / "logs" / "railroller-20200101-000000.000-1.log") << "old";
  log::RunLogFile file(dir / "logs", "railroller", 10, log::Level::Info);
  EXPECT_EQ(namesIn(dir / "logs").size(), 2u);
}

TEST(RunLogFile, FolderAndFileAreTheOwnersOnly) {
  TempDir dir;
  log::RunLogFile file(dir / "state" / "logs", "railroller", 10, log::Level::Info);
  // Neither state nor logs exists beforehand, so the constructor makes the whole path. The mask
  // with perms::all drops the special mode bits and compares just the nine rwx bits: 0700 for the
  // folder, 0600 for the file.
  EXPECT_EQ(fs::status(dir / "state" / "logs").permissions() & fs::perms::all, fs::perms::owner_all);
  EXPECT_EQ(fs::status(file.path()).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
}

TEST(RunLogFile, OutsideTextStaysOneInertBoundedLine) {
  TempDir dir;
  fs::path path;
  {
    log::RunLogFile file(dir.path(), "railroller", 10, log::Level::Info);
    path = file.path();
    // Escape, newline and carriage return must come out as visible text such as \x1b and \n. A raw
    // newline would let the message start a second line that looks like a log entry of its own.
    log::info("answer: \x1b[31mred\x1b[0m\nforged line\r");
    log::warn("long: " + std::string(20000, 'x'));
  }
  std::string text = readFileText(path);
  EXPECT_EQ(text.find('\x1b'), std::string::npos);
  EXPECT_NE(text.find("info answer: \\x1b[31mred\\x1b[0m\\nforged line\\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("warning long: xxx"), std::string::npos);
  // The notice gives the length before the cut: 6 bytes of "long: " and 20000 of x.
  EXPECT_NE(text.find("[20006 bytes, cut to"), std::string::npos);
  std::size_t lines = 0;
  std::size_t start = 0;
  // Each pass takes the text up to the next newline, so a last line without its newline would not
  // be counted.
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    // The 64 extra bytes leave room for what the line holds besides the cut message, such as the
    // level word and the cut notice.
    EXPECT_LE(end - start, log::kRunLogLineLimit + 64);
    ++lines;
  }
  EXPECT_EQ(lines, 2u);
}

TEST(RunLogFile, LinesBelowItsLevelAreLeftOut) {
  TempDir dir;
  fs::path path;
  {
    // A message at the file's own level is still written: Warning lets warn and error through and
    // drops info.
    log::RunLogFile file(dir.path(), "railroller", 10, log::Level::Warning);
    path = file.path();
    log::info("routine detail");
    log::warn("something odd");
    log::error("something wrong");
  }
  std::string text = readFileText(path);
  EXPECT_EQ(text.find("routine detail"), std::string::npos);
  EXPECT_NE(text.find("warning something odd"), std::string::npos);
  EXPECT_NE(text.find("error something wrong"), std::string::npos);
}

// A child process installs the report and dies of `sig`; the parent reads what it left.
struct Crash {
  // Stays 0 when the child ended normally, so a signal that failed to kill it shows as a mismatch.
  int endedBy = 0;
  std::string report;
  std::string runLog;
};

// Expects a folder of its own for each call: if several reports lay there, the last one listed
// would win. When the folder was never made, the report stays empty instead of throwing.
Crash crashWith(int sig, const fs::path& folder, const fs::path& runLog) {
  pid_t child = ::fork();
  if (child == 0) {
    // Opened before the report is installed, because the handler gets a ready descriptor and not a
    // path.
    int logFd = ::open(runLog.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    log::installCrashReport(folder, "railroller 9.9 (commit abc1234)", logFd);
    // SIGABRT takes the route of a real abort; the other signals are raised. If the child
    // survives, _exit ends it without running the test program's exit handlers a second time.
    if (sig == SIGABRT) std::abort();
    ::raise(sig);
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  Crash crash;
  crash.endedBy = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  if (fs::is_directory(folder))
    for (const auto& entry : fs::directory_iterator(folder)) crash.report = readFileText(entry.path());
  crash.runLog = readFileText(runLog);
  return crash;
}

TEST(CrashReport, NamesTheSignalTheVersionAndTheCallsThenEndsByThatSignal) {
  for (auto [sig, name] : {std::pair{SIGSEGV, "(SIGSEGV)"}, {SIGABRT, "(SIGABRT)"}, {SIGFPE, "(SIGFPE)"}}) {
    TempDir dir;
    Crash crash = crashWith(sig, dir / "state" / "logs", dir / "run.log");
    EXPECT_EQ(crash.endedBy, sig) << name;
    EXPECT_NE(crash.report.find(std::string("fatal signal ") + std::to_string(sig) + " " + name),
              std::string::npos)
        << crash.report;
    EXPECT_NE(crash.report.find("\nrailroller 9.9 (commit abc1234)\n"), std::string::npos) << crash.report;
    // The count starts at the heading, whose own newline is one of the four, so at least three
    // calls must follow.
    std::size_t calls = crash.report.find("backtrace:\n");
    ASSERT_NE(calls, std::string::npos) << crash.report;
    // At least the handler, the signal's source and main's caller.
    EXPECT_GE(std::count(crash.report.begin() + static_cast<long>(calls), crash.report.end(), '\n'), 4)
        << crash.report;
    EXPECT_NE(crash.runLog.find("report written to " + (dir / "state" / "logs").string() + "/crash-"),
              std::string::npos)
        << crash.runLog;
  }
}

TEST(CrashReport, MakesNoFolderUntilASignalComesAndKeepsTheNewestReports) {
  TempDir dir;
  // The -1 stands in place of a run log descriptor, and 3 is the number of reports to keep.
  log::installCrashReport(dir / "state" / "logs", "v", -1, 3);
  EXPECT_FALSE(fs::exists(dir / "state"));
  fs::create_directories(dir / "logs");
  for (int i = 0; i < 5; ++i)
    std::ofstream(dir / "logs" / ("crash-2020010" + std::to_string(i) + ".txt")) << "old";
  // Room is made for the report this run may write.
  log::installCrashReport(dir / "logs", "v", -1, 3);
  // Of five old reports the limit of 3 leaves two, since the third place is held for a report not
  // yet written.
  EXPECT_EQ((std::set<std::string>{"crash-20200103.txt", "crash-20200104.txt"}), namesIn(dir / "logs"));
}

}  // namespace
}  // namespace rr::test
