// QA script lines, expectations and comparisons.
#include "app/qa_script.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>

#include "engine/text/number_text.hpp"

namespace rr::qa {
namespace {

// Turns script text into numbered command lines, splits an expect line into query, operator and
// value, and decides whether an actual value meets an expected one. splitScript fills both the
// word list and the untouched rest of each line, and parseExpectation needs the two to agree: it
// takes query and operator from the words, then finds the value in the rest. The operator and
// value it returns have the form compare takes. No call leaves state behind for the next, and a
// malformed expect line ends in a ScriptError whose message here carries no line number.
std::string trim(std::string_view s) {
  // The carriage return is in the set because lines are cut at '\n' alone, so CRLF text would
  // otherwise keep one at each line's end.
  std::size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string_view::npos) return {};
  std::size_t b = s.find_last_not_of(" \t\r");
  return std::string(s.substr(a, b - a + 1));
}

// A "#" starts a comment at the line's start or after a blank; inside a word it is text, so a node
// path may hold a child index ("UI_Shop/Root/#3").
std::size_t commentStart(std::string_view raw) {
  // In "tap A/#3 # third" the '#' at index 6 follows a slash and is passed over; the one at index
  // 9 follows a space and is returned.
  for (std::size_t i = 0; i < raw.size(); ++i)
    if (raw[i] == '#' && (i == 0 || raw[i - 1] == ' ' || raw[i - 1] == '\t')) return i;
  return std::string_view::npos;
}

}  // namespace

Script splitScript(std::string_view text, std::string fileName) {
  Script script{std::move(fileName), {}};
  std::size_t start = 0;
  int number = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    std::string_view raw =
        text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    // Counted before blank and comment lines are dropped, so the number matches the text: in "#
    // a", "", "dismiss ads" the command gets 3.
    ++number;
    std::size_t hash = commentStart(raw);
    std::string line = trim(hash == std::string_view::npos ? raw : raw.substr(0, hash));
    if (!line.empty()) {
      Line l;
      l.number = number;
      l.text = line;
      std::istringstream words(line);
      words >> l.command;
      std::string w;
      while (words >> w) l.words.push_back(w);
      // The trimmed line begins with the command, so cutting its length leaves the arguments with
      // their inner spacing, which the word list loses.
      l.rest = trim(std::string_view(line).substr(l.command.size()));
      script.lines.push_back(std::move(l));
    }
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return script;
}

Expectation parseExpectation(const Line& line) {
  static const std::pair<const char*, CompareOp> kOps[] = {{"==", CompareOp::Equal},
                                                           {"!=", CompareOp::NotEqual},
                                                           {"<=", CompareOp::LessEqual},
                                                           {">=", CompareOp::GreaterEqual},
                                                           {"<", CompareOp::Less},
                                                           {">", CompareOp::Greater},
                                                           {"contains", CompareOp::Contains},
                                                           {"!contains", CompareOp::NotContains}};
  if (line.words.size() < 2) throw ScriptError("expect needs QUERY OP VALUE");
  Expectation e;
  e.query = line.words[0];
  const std::string& op = line.words[1];
  bool found = false;
  // Whole words are compared, so "<" cannot match "<=" and the table's order does not matter.
  for (const auto& [text, value] : kOps)
    if (op == text) {
      e.op = value;
      found = true;
    }
  if (!found)
    throw ScriptError("unknown comparison '" + op + "' (==, !=, <, <=, >, >=, contains, !contains)");
  // The value is the rest of the line after the operator, spaces included.
  std::size_t at = line.rest.find(op, line.rest.find(e.query) + e.query.size());
  // The search began after the query, so an operator inside the query's name is not taken. For
  // "save.coin >= 10" it finds index 10, and the text from 12 trims to "10".
  e.value = trim(line.rest.substr(at + op.size()));
  // An empty value would make contains match every text, while == and != can use it to test for
  // emptiness.
  if (e.value.empty() && e.op != CompareOp::Equal && e.op != CompareOp::NotEqual)
    throw ScriptError("expect " + e.query + " " + op + " needs a value");
  return e;
}

const char* opText(CompareOp op) {
  switch (op) {
    case CompareOp::Equal:
      return "==";
    case CompareOp::NotEqual:
      return "!=";
    case CompareOp::Less:
      return "<";
    case CompareOp::LessEqual:
      return "<=";
    case CompareOp::Greater:
      return ">";
    case CompareOp::GreaterEqual:
      return ">=";
    case CompareOp::Contains:
      return "contains";
    case CompareOp::NotContains:
      return "!contains";
  }
  return "?";
}

bool compare(const std::string& actual, CompareOp op, const std::string& expected) {
  // Handled before parsing, so numbers are searched as text: "120" contains "2".
  if (op == CompareOp::Contains) return actual.find(expected) != std::string::npos;
  if (op == CompareOp::NotContains) return actual.find(expected) == std::string::npos;
  auto a = rr::text::parseDouble(actual), b = rr::text::parseDouble(expected);
  if (a && b) {
    const double x = *a, y = *b;
    constexpr double eps = 1e-6;
    switch (op) {
      case CompareOp::Equal:
        // The tolerance grows with the expected value but never drops below 1e-6: for 1000000 it
        // is 1, so 1000000.5 counts as equal.
        return std::fabs(x - y) <= eps * std::max(1.0, std::fabs(y));
      case CompareOp::NotEqual:
        return std::fabs(x - y) > eps * std::max(1.0, std::fabs(y));
      case CompareOp::Less:
        return x < y;
      case CompareOp::LessEqual:
        return x <= y;
      case CompareOp::Greater:
        return x > y;
      case CompareOp::GreaterEqual:
        return x >= y;
      default:
        break;
    }
  }
  auto p = rr::text::parseBool(actual), q = rr::text::parseBool(expected);
  // Ordering operators on two booleans fall through to the text comparison.
  if (p && q) {
    if (op == CompareOp::Equal) return *p == *q;
    if (op == CompareOp::NotEqual) return *p != *q;
  }
  // Text order goes character by character, so "apple10" is less than "apple9".
  switch (op) {
    case CompareOp::Equal:
      return actual == expected;
    case CompareOp::NotEqual:
      return actual != expected;
    case CompareOp::Less:
      return actual < expected;
    case CompareOp::LessEqual:
      return actual <= expected;
    case CompareOp::Greater:
      return actual > expected;
    case CompareOp::GreaterEqual:
      return actual >= expected;
    default:
      return false;
  }
}

}  // namespace rr::qa
