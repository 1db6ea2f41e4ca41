// The script runner and its engine-level commands.
#include "app/qa_runner.hpp"

#include <fstream>
#include <iostream>
#include <iterator>

#include "app/qa_numbers.hpp"
#include "app/qa_ui_commands.hpp"
#include "engine/assets/resources.hpp"
#include "engine/core/engine.hpp"
#include "engine/log/format.hpp"
#include "engine/platform/host_messages.hpp"
#include "engine/time/time.hpp"

namespace rr::qa {
namespace {

// Both limits are allowed; equal limits ask for an exact count.
void needWords(const Line& line, std::size_t min, std::size_t max, const char* usage) {
  if (line.words.size() < min || line.words.size() > max) throw ScriptError(format("usage: {}", usage));
}

// The numbers of the lines, read the same way by the check and the run.
int frameCount(const Line& l) { return checkedCount(l.words[0], "N", 0, kMaxScriptFrames); }

double waitSeconds(const Line& l) { return checkedNumber(l.words[0], "SECONDS", 0, kMaxScriptSeconds); }

// The value of a set line: everything after the name, trimmed.
std::string setValue(const Line& l) {
  // The rest of the line is used instead of the words, so blanks inside a value survive:
  // "timescale  0.5" leaves "0.5". Only leading blanks are cut here.
  std::string value = l.rest.substr(l.words[0].size());
  std::size_t first = value.find_first_not_of(" \t");
  return first == std::string::npos ? std::string() : value.substr(first);
}

}  // namespace

// Every command pairs a check, which throws ScriptError before the game starts, with a run, which
// returns an empty string or the text of its failure. Several lambdas hold this, so the runner
// must stay at one address while they can be called.
ScriptRunner::ScriptRunner(Engine& engine) : engine_(engine), capture_(std::make_unique<log::Capture>()) {
  addCommand("frames", {[](const Line& l) {
                          needWords(l, 1, 1, "frames N");
                          frameCount(l);
                        },
                        [](const Line& l, ScriptRunner& r) {
                          r.runFrames(frameCount(l));
                          return std::string();
                        }});
  addCommand("wait", {[](const Line& l) {
                        needWords(l, 1, 1, "wait SECONDS");
                        waitSeconds(l);
                      },
                      [](const Line& l, ScriptRunner& r) {
                        r.runFor(waitSeconds(l));
                        return std::string();
                      }});
  // The primary button is held while the mouse axes move by DX, DY spread over FRAMES frames.
  addCommand("swipe", {[](const Line& l) {
                         needWords(l, 3, 3, "swipe DX DY FRAMES");
                         checkedMove(l.words[0], l.words[1], l.words[2]);
                       },
                       [](const Line& l, ScriptRunner& r) {
                         const PointerMove move = checkedMove(l.words[0], l.words[1], l.words[2]);
                         const float dx = move.dx, dy = move.dy;
                         const int frames = move.frames;
                         // "swipe 30 0 3" gives three frames of 10 on the x axis, then a fourth in
                         // which the button comes up.
                         for (int i = 0; i < frames; ++i) {
                           r.pollWith([dx, dy, frames, i](InputState& in) {
                             // The press is injected in the first frame only; the release after
                             // the loop ends it.
                             if (i == 0) in.injectMouseButton(0, true);
                             in.injectMouseAxes(dx / static_cast<float>(frames),
                                                dy / static_cast<float>(frames));
                           });
                           r.runFrames(1);
                         }
                         // The release needs a frame of its own, and normal polling may return
                         // only after it: the poller runs inside the frame, so restoring it
                         // earlier would lose the release.
                         r.pollWith([](InputState& in) { in.injectMouseButton(0, false); });
                         r.runFrames(1);
                         r.pollNormally();
                         return std::string();
                       }});
  addCommand("key", {[](const Line& l) { needWords(l, 1, 1, "key NAME"); },
                     [](const Line& l, ScriptRunner& r) {
                       std::string key = l.words[0];
                       // Down for one frame and up in the next, so the game sees both changes. The
                       // lambda owns a copy of the name.
                       r.pollWith([key](InputState& in) { in.injectKey(key, true); });
                       r.runFrames(1);
                       r.pollWith([key](InputState& in) { in.injectKey(key, false); });
                       r.runFrames(1);
                       r.pollNormally();
                       return std::string();
                     }});
  // A host message, delivered during the next frame.
  addCommand("host", {[](const Line& l) {
                        // TEXT may be left out, and the message then carries an empty string.
                        if (l.words.size() < 2) throw ScriptError("usage: host OBJECT METHOD TEXT");
                      },
                      [](const Line& l, ScriptRunner&) {
                        std::string text = l.rest;
                        // Each pass cuts one word and the blanks after it: "Obj Run a  b" becomes
                        // "Run a  b", then "a  b". Joining the words again would lose the double
                        // blank.
                        for (int i = 0; i < 2; ++i) {
                          std::size_t at = text.find_first_of(" \t");
                          text = at == std::string::npos ? std::string()
                                                         : text.substr(text.find_first_not_of(" \t", at));
                        }
                        // This line runs no frame itself, so a script must run one before it
                        // expects an effect.
                        HostMessages::current().send(l.words[0], l.words[1], text);
                        return std::string();
                      }});
  addCommand("set", {[this](const Line& l) {
                       if (l.words.size() < 1)
                         throw ScriptError("usage: set NAME VALUE or set PREFIX.FIELD VALUE");
                       std::string field;
                       // Also splits the name: field receives the part after the dot, or stays
                       // empty for a plain name.
                       const SetterEntry* setter = findSetter(l.words[0], field);
                       if (!setter) throw ScriptError(format("cannot set '{}'", l.words[0]));
                       // A setter without a value check reports a bad value only when the line
                       // runs.
                       if (setter->values) setter->values(field, setValue(l));
                     },
                     [this](const Line& l, ScriptRunner&) {
                       std::string field;
                       // Not tested for null, because run() checks the whole script first and that
                       // check refused unknown names.
                       const SetterEntry* setter = findSetter(l.words[0], field);
                       return setter->setter(field, setValue(l));
                     }});
  addCommand("expect", {[this](const Line& l) {
                          Expectation e = parseExpectation(l);
                          std::string field;
                          // Only looks the query up; its value would mean nothing before the game
                          // starts.
                          if (!findQuery(e.query, field))
                            throw ScriptError(format("unknown query '{}'", e.query));
                          // Works only because lines are checked in order: the remember lines
                          // above have declared their names by now.
                          remembered_.checkReferences(e.value);
                        },
                        [this](const Line& l, ScriptRunner&) -> std::string {
                          Expectation e = parseExpectation(l);
                          // Replaced after parsing, so a kept text cannot change the query or the
                          // operator.
                          e.value = remembered_.substitute(e.value);
                          std::optional<std::string> actual = query(e.query);
                          if (!actual) return format("{}: no such field", e.query);
                          if (compare(*actual, e.op, e.value)) return {};
                          // The log can be very long, so queries whose name begins with "log"
                          // leave the actual text out of the failure.
                          bool isLog = e.query.rfind("log", 0) == 0;
                          return format("expect {} {} {} failed: actual {}", e.query, opText(e.op), e.value,
                                        isLog ? "(the log does not match)" : "'" + *actual + "'");
                        },
                        true});
  addPointerCommands(*this);
  addRememberCommand(*this);
  addScreenshotCommand(*this);
  addQuery(
      "timescale",
      [](const std::string&) { return std::optional<std::string>(format("{}", Time::timeScale())); },
      noFields);
  addQuery(
      "quit",
      [this](const std::string&) {
        return std::optional<std::string>(engine_.quitRequested() ? "true" : "false");
      },
      noFields);
  addSetter(
      "timescale",
      [](const std::string&, const std::string& value) -> std::string {
        // Parsed again although the value check below has passed the same text, since the check
        // returns nothing to the run.
        Time::setTimeScale(static_cast<float>(checkedNumber(value, "set timescale", 0, Time::kMaxTimeScale)));
        return {};
      },
      noFields,
      [](const std::string&, const std::string& value) {
        checkedNumber(value, "set timescale", 0, Time::kMaxTimeScale);
      });
  // "log" is everything logged since the checks passed; "log.mark" what came after the last `mark`
  // (so a script can tell a line logged now from the same line logged earlier).
  addCommand("mark", {[](const Line& l) { needWords(l, 0, 0, "mark"); },
                      [this](const Line&, ScriptRunner&) {
                        // Keeps a count of lines, not their text: with 40 lines logged now and 43
                        // later, "log.mark" gives the last three.
                        logMark_ = capture_->lines().size();
                        return std::string();
                      }});
  addQuery(
      "log",
      [this](const std::string& field) {
        std::vector<log::Line> lines = capture_->lines();
        std::string all;
        // The min keeps the start within the list should it hold fewer lines than at the mark.
        for (std::size_t i = field.empty() ? 0 : std::min(logMark_, lines.size()); i < lines.size(); ++i)
          all += lines[i].text + "\n";
        return std::optional<std::string>(all);
      },
      [](const std::string& field) { return field == "mark"; });
}

// A poller set by pollWith holds this, so the engine must get the base poller back before the
// runner goes. The engine has to outlive the runner.
ScriptRunner::~ScriptRunner() { engine_.setInputPoller(basePoller_); }

// A second command with the same name replaces the first; queries and setters behave alike.
void ScriptRunner::addCommand(const std::string& name, CommandSpec command) {
  commands_[name] = std::move(command);
}
void ScriptRunner::addQuery(const std::string& prefixOrName, Query query, FieldCheck fields) {
  queries_[prefixOrName] = {std::move(query), std::move(fields)};
}
void ScriptRunner::addSetter(const std::string& prefix, Setter setter, FieldCheck fields, ValueCheck values) {
  setters_[prefix] = {std::move(setter), std::move(fields), std::move(values)};
}

// The injection is repeated at each poll until another poller is set, so callers end with
// pollNormally. The base poller goes first, so that injected input is applied on top of the real
// one.
void ScriptRunner::pollWith(std::function<void(InputState&)> inject) {
  engine_.setInputPoller([this, inject = std::move(inject)] {
    if (basePoller_) basePoller_();
    inject(engine_.input());
  });
}
void ScriptRunner::pollNormally() { engine_.setInputPoller(basePoller_); }
// Takes effect at once and so ends any injection still in force.
void ScriptRunner::setBasePoller(std::function<void()> poller) {
  basePoller_ = std::move(poller);
  pollNormally();
}

namespace {
// "prefix.field" or a plain name, looked up in a table of queries or setters.
template <class Entry>
const Entry* findNamed(const std::map<std::string, Entry>& table, const std::string& name,
                       std::string& field) {
  // Only the first dot splits: "node.a.b" is looked up as "node" with the field "a.b".
  std::size_t dot = name.find('.');
  std::string key = dot == std::string::npos ? name : name.substr(0, dot);
  field = dot == std::string::npos ? std::string() : name.substr(dot + 1);
  auto it = table.find(key);
  if (it == table.end()) return nullptr;
  // A dot with nothing behind it, as in "log.", is refused, while plain "log" is found with an
  // empty field.
  if (dot != std::string::npos && field.empty()) return nullptr;
  // The field check runs only for dotted names, and an entry without one accepts any field. A
  // query or setter must therefore be ready for an empty field.
  if (dot != std::string::npos && it->second.fields && !it->second.fields(field)) return nullptr;
  return &it->second;
}
}  // namespace

const ScriptRunner::QueryEntry* ScriptRunner::findQuery(const std::string& name, std::string& field) const {
  return findNamed(queries_, name, field);
}
const ScriptRunner::SetterEntry* ScriptRunner::findSetter(const std::string& name, std::string& field) const {
  return findNamed(setters_, name, field);
}

// Empty both for an unknown name and for a query that has no value for the field; callers report
// either as "no such field".
std::optional<std::string> ScriptRunner::query(const std::string& name) const {
  std::string field;
  const QueryEntry* q = findQuery(name, field);
  if (!q) return std::nullopt;
  return q->query(field);
}

// Does not call the query, which makes it usable in checks.
bool ScriptRunner::hasQuery(const std::string& name) const {
  std::string field;
  return findQuery(name, field) != nullptr;
}

void ScriptRunner::check(const Script& script) const {
  // Forgets names declared by an earlier script, so each script must remember what it refers to.
  // Values already kept are not cleared.
  remembered_.startCheck();
  bool started = false;
  for (const Line& line : script.lines) {
    auto it = commands_.find(line.command);
    try {
      if (it == commands_.end()) throw ScriptError(format("unknown command '{}'", line.command));
      if (it->second.beforeStart && started)
        throw ScriptError(format(
            "'{}' prepares the game before it starts: it must stand before every other line", line.command));
      // Turns true at the first ordinary line and stays so; a beforeStart command after it is
      // refused.
      started = started || !it->second.beforeStart;
      if (it->second.check) it->second.check(line);
    } catch (const ScriptError& e) {
      // Adds the file and line to the message. The first bad line ends the check, so one error is
      // reported at a time.
      throw ScriptError(format("{}:{}: {}", script.fileName, line.number, e.what()));
    }
  }
}

void ScriptRunner::tick() {
  // A game that closed itself runs no more frames; the queries read what it left behind.
  if (engine_.quitRequested()) return;
  // The step is fixed, whatever real time has passed, so a script plays the same number of frames
  // on a slow machine as on a fast one.
  engine_.tick(kFrame);
  if (afterFrame_) afterFrame_();
}

// A count of 0 runs nothing. Once the game has quit, the remaining ticks do nothing and the loop
// simply ends.
void ScriptRunner::runFrames(int count) {
  for (int i = 0; i < count; ++i) tick();
}

void ScriptRunner::runFor(double seconds) {
  double end = engine_.time().unscaledTime + seconds;
  while (engine_.time().unscaledTime + 1e-9 < end) tick();
}

// Returns 0 when no line failed, 1 when at least one did, and 2 when the check refused the script,
// in which case neither start nor any command has run.
int ScriptRunner::run(const Script& script, std::ostream& out, const std::function<void()>& start) {
  try {
    check(script);
  } catch (const ScriptError& e) {
    out << e.what() << "\n";
    return 2;
  }
  int passed = 0, failed = 0;
  bool started = false;
  for (const Line& line : script.lines) {
    const CommandSpec& handler = commands_.at(line.command);
    // The game starts just before the first ordinary line, so the beforeStart lines above it can
    // still prepare it.
    if (!handler.beforeStart && !started) {
      started = true;
      if (start) start();
    }
    std::string failure;
    try {
      // A command fails by returning text or by throwing; either way the next line still runs.
      failure = handler.run(line, *this);
    } catch (const std::exception& e) {
      failure = format("{} failed: {}", line.command, e.what());
    }
    // Any command's failure is counted, but a success only if the command counts. Two counted
    // successes, a plain one and a failure print "2 passed, 1 failed" and return 1.
    if (!failure.empty()) {
      ++failed;
      out << script.fileName << ":" << line.number << ": " << failure << "\n";
    } else if (handler.counts) {
      ++passed;
    }
  }
  // A script that is empty or has only beforeStart lines still starts the game, once.
  if (!started && start) start();
  out << passed << " passed, " << failed << " failed\n";
  return failed == 0 ? 0 : 1;
}

// An unreadable file gives 2, like a script the check refuses: in both cases no line was run.
int runScriptFile(ScriptRunner& runner, const std::string& file, const std::function<void()>& start) {
  std::string text;
  try {
    text = readFileText(file);
  } catch (const std::exception& e) {
    std::cout << file << ": cannot read the script: " << e.what() << "\n";
    return 2;
  }
  return runner.run(splitScript(text, file), std::cout, start);
}

}  // namespace rr::qa
