// Runs a QA script against the live game, through the real input and event paths.
#pragma once
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/qa_remember_command.hpp"
#include "app/qa_script.hpp"
#include "engine/input/input.hpp"
#include "engine/log/log.hpp"

namespace rr {
class Engine;
}

namespace rr::qa {

class ScriptRunner;

struct CommandSpec {
  // Checks the line's arguments before anything runs; throws ScriptError.
  std::function<void(const Line&)> check;
  // Runs the line; returns "" when it went through, else why the line failed.
  std::function<std::string(const Line&, ScriptRunner&)> run;
  // Whether the line counts as a check in the final tally (expect, tap...).
  bool counts = false;
  // Runs before the game starts (a fixture such as a stored preference); such lines stand before all others.
  bool beforeStart = false;
};

class ScriptRunner {
 public:
  // The value a query reads, or nothing when the field does not exist.
  using Query = std::function<std::optional<std::string>(const std::string& field)>;
  // Sets a field from its text; returns "" or the reason it could not be set.
  using Setter = std::function<std::string(const std::string& field, const std::string& value)>;

  // Whether a field name exists, so that a script naming another fails before anything runs.
  using FieldCheck = std::function<bool(const std::string& field)>;
  // The field check of a query or setter served by a plain name: it takes no ".FIELD".
  static bool noFields(const std::string&) { return false; }

  explicit ScriptRunner(Engine& engine);
  ~ScriptRunner();

  void addCommand(const std::string& name, CommandSpec command);
  // "save" serves "save.FIELD"; a name without a dot ("procedure", "timescale") serves that name
  // alone. Without a field check every field name is accepted at check time.
  void addQuery(const std::string& prefixOrName, Query query, FieldCheck fields = {});
  // Checks a set line's value before the script runs; throws ScriptError for one that cannot be set.
  using ValueCheck = std::function<void(const std::string& field, const std::string& value)>;
  void addSetter(const std::string& prefix, Setter setter, FieldCheck fields = {}, ValueCheck values = {});

  // Throws ScriptError "FILE:LINE: problem" for the first line that cannot run.
  void check(const Script& script) const;
  // Checks, then runs `start` and every line; prints failures and the tally "N passed, M failed" to
  // `out`. Returns 0 when nothing failed, 1 otherwise, 2 when the script could not be checked.
  int run(const Script& script, std::ostream& out, const std::function<void()>& start = {});

  Engine& engine() { return engine_; }
  const log::Capture& logCapture() const { return *capture_; }

  // Input: each following frame first polls the platform (the base poller, a window's event pump
  // when there is one), then runs `inject` on the engine's input state; pollNormally() ends that.
  void pollWith(std::function<void(InputState&)> inject);
  void pollNormally();
  void setBasePoller(std::function<void()> poller);
  // Runs after every frame the script runs (a window presents its picture).
  void setAfterFrame(std::function<void()> afterFrame) { afterFrame_ = std::move(afterFrame); }

  // Runs frames of the fixed 1/60 s step.
  void runFrames(int count);
  // Runs frames until this much unscaled time has passed.
  void runFor(double seconds);
  // The value of a query, or nothing when there is no such query or field.
  std::optional<std::string> query(const std::string& name) const;
  // Whether a query of that name (and field) exists.
  bool hasQuery(const std::string& name) const;
  // Values kept by "remember" lines for later expected values.
  RememberedValues& remembered() { return remembered_; }
  static constexpr double kFrame = 1.0 / 60.0;

 private:
  struct QueryEntry {
    Query query;
    FieldCheck fields;
  };
  struct SetterEntry {
    Setter setter;
    FieldCheck fields;
    ValueCheck values;
  };
  const QueryEntry* findQuery(const std::string& name, std::string& field) const;
  const SetterEntry* findSetter(const std::string& name, std::string& field) const;
  void tick();

  Engine& engine_;
  std::unique_ptr<log::Capture> capture_;
  std::size_t logMark_ = 0;  // capture lines before the last `mark`
  std::map<std::string, CommandSpec> commands_;
  std::map<std::string, QueryEntry> queries_;
  std::map<std::string, SetterEntry> setters_;
  std::function<void()> basePoller_;
  std::function<void()> afterFrame_;
  // Written by the checks of "remember" lines, hence mutable.
  mutable RememberedValues remembered_;
};

// Reads and checks a script file, then runs `start` (loading the start scene, say) and the script;
// prints to standard output. Returns the process exit code.
int runScriptFile(ScriptRunner& runner, const std::string& file, const std::function<void()>& start = {});

}  // namespace rr::qa
