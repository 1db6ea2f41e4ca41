// QA scripts: one command a line, checked as a whole before anything runs.
#pragma once
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace rr::qa {

struct Line {
  int number = 0;
  std::string text;                // the line as written, without comment
  std::string command;             // first word
  std::vector<std::string> words;  // the words after the command
  std::string rest;                // everything after the command, trimmed
};

// A script that cannot run; the message names the file and line.
class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class CompareOp { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual, Contains, NotContains };

struct Expectation {
  std::string query;  // "save.coin", "procedure", "log"...
  CompareOp op;
  std::string value;  // the rest of the line
};

// Splits an expect line: QUERY OP VALUE (VALUE may hold spaces; it may be empty for == and !=).
Expectation parseExpectation(const Line& line);
const char* opText(CompareOp op);
// Numbers compare as numbers, true/false as booleans, everything else as text.
bool compare(const std::string& actual, CompareOp op, const std::string& expected);

struct Script {
  std::string fileName;
  std::vector<Line> lines;
};

// Splits a script into lines (a '#' starts a comment; blank lines are skipped).
Script splitScript(std::string_view text, std::string fileName);

}  // namespace rr::qa
