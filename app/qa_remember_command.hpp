// "remember NAME QUERY [+|- N]": keeps a query's value, so that a later expect can compare with what
// the game showed before ("${NAME}" in the expected value).
#pragma once
#include <map>
#include <set>
#include <string>

namespace rr::qa {

class ScriptRunner;

// The values kept by a run, and the names the check has seen remembered so far.
class RememberedValues {
 public:
  // Before a check: no names declared.
  void startCheck() { declared_.clear(); }
  void declare(const std::string& name) { declared_.insert(name); }
  // Throws ScriptError when VALUE refers to a name no earlier line remembers.
  void checkReferences(const std::string& value) const;
  void keep(const std::string& name, const std::string& value) { values_[name] = value; }
  // VALUE with every "${NAME}" replaced by the kept value.
  std::string substitute(const std::string& value) const;

 private:
  std::set<std::string> declared_;
  std::map<std::string, std::string> values_;
};

void addRememberCommand(ScriptRunner& runner);

}  // namespace rr::qa
