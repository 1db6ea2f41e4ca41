// remember and the "${NAME}" references of expected values.
#include "app/qa_remember_command.hpp"

#include <cctype>
#include <cmath>
#include <optional>

#include "app/qa_runner.hpp"
#include "engine/log/format.hpp"
#include "engine/text/number_text.hpp"

namespace rr::qa {
namespace {

constexpr std::string_view kOpen = "${";

// The offset carries its sign already and is 0 when the line has none.
struct RememberLine {
  std::string name, query;
  double offset = 0;
};

// A reference ends at the first '}', so a name holding one could not be found again. The cast is
// needed because isalnum is undefined for negative chars.
bool validName(const std::string& name) {
  if (name.empty()) return false;
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
  return true;
}

// "remember a play.Coin - 5" gives the offset -5. The sign and N must be separate words: "-5"
// makes three words and throws the usage text.
RememberLine parseRemember(const Line& l) {
  const char* usage = "usage: remember NAME QUERY [+ N | - N]";
  if (l.words.size() != 2 && l.words.size() != 4) throw ScriptError(usage);
  RememberLine out{l.words[0], l.words[1]};
  if (!validName(out.name))
    throw ScriptError(format("'{}' is not a name (letters, digits and '_')", out.name));
  if (l.words.size() == 4) {
    if (l.words[2] != "+" && l.words[2] != "-") throw ScriptError(usage);
    std::optional<double> offset = rr::text::parseDouble(l.words[3]);
    if (!offset) throw ScriptError(format("N must be a number (got '{}')", l.words[3]));
    out.offset = *offset;
    if (l.words[2] == "-") out.offset = -out.offset;
  }
  return out;
}

// Whole numbers are written as integers, so 10 + 5 is kept as "15". The limit keeps the cast
// within long long; infinity and NaN fail the test and go to the last line.
std::string numberText(double v) {
  if (v == std::floor(v) && std::abs(v) < 1e15) return format("{}", static_cast<long long>(v));
  return format("{}", v);
}

}  // namespace

void RememberedValues::checkReferences(const std::string& value) const {
  // For "${before}", at is 0 and close is 8, so the name is the 6 characters from 2.
  for (std::size_t at = value.find(kOpen); at != std::string::npos; at = value.find(kOpen, at + 1)) {
    std::size_t close = value.find('}', at);
    if (close == std::string::npos) throw ScriptError(format("'{}' has a '${{' without its '}}'", value));
    std::string name = value.substr(at + kOpen.size(), close - at - kOpen.size());
    if (!declared_.contains(name))
      throw ScriptError(format("'${{{}}}' is not remembered by an earlier line", name));
  }
}

// With n kept as 7, "x${n}y" becomes "x7y". The search goes on after the '}' of the original text,
// so a kept value that itself contains "${" is not expanded.
std::string RememberedValues::substitute(const std::string& value) const {
  std::string out;
  std::size_t from = 0;
  for (std::size_t at = value.find(kOpen, from); at != std::string::npos; at = value.find(kOpen, from)) {
    std::size_t close = value.find('}', at);
    if (close == std::string::npos) break;
    auto it = values_.find(value.substr(at + kOpen.size(), close - at - kOpen.size()));
    out += value.substr(from, at - from);
    // A name without a value, as when its remember line failed, stays as written and so shows in
    // the expect's failure text.
    out += it == values_.end() ? value.substr(at, close + 1 - at) : it->second;
    from = close + 1;
  }
  return out + value.substr(from);
}

void addRememberCommand(ScriptRunner& runner) {
  runner.addCommand("remember", {[&runner](const Line& l) {
                                   RememberLine r = parseRemember(l);
                                   // Looks the query up without running it, as the game may not
                                   // have started.
                                   if (!runner.hasQuery(r.query))
                                     throw ScriptError(format("unknown query '{}'", r.query));
                                   // Declared during the check, so that the checks of later lines
                                   // accept "${NAME}"; the value itself is kept only in the run.
                                   runner.remembered().declare(r.name);
                                 },
                                 [](const Line& l, ScriptRunner& runner) -> std::string {
                                   RememberLine r = parseRemember(l);
                                   std::optional<std::string> value = runner.query(r.query);
                                   if (!value) return format("{}: no such field", r.query);
                                   // Only a line with an offset needs a number; without one, any
                                   // text is kept unchanged.
                                   if (l.words.size() == 4) {
                                     std::optional<double> v = rr::text::parseDouble(*value);
                                     if (!v)
                                       return format("remember {}: '{}' of {} is not a number", r.name,
                                                     *value, r.query);
                                     value = numberText(*v + r.offset);
                                   }
                                   // Remembering a name again replaces its value. The failures
                                   // above return first and leave an older value in place.
                                   runner.remembered().keep(r.name, *value);
                                   return {};
                                 }});
}

}  // namespace rr::qa
