// Game queries and commands for QA scripts.
#include "app/qa_game_commands.hpp"

#include <charconv>
#include <climits>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>

#include "app/qa_runner.hpp"
#include "engine/fsm/procedure.hpp"
#include "engine/log/format.hpp"
#include "engine/platform/preference_store.hpp"
#include "shell/boot/procedures.hpp"
#include "shell/common/common.hpp"
#include "shell/events/event_mgr.hpp"
#include "shell/ui/ui_mgr.hpp"

namespace rr::qa {
namespace {

template <class T>
std::optional<T> parseNumber(const std::string& text) {
  T v{};
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
  return v;
}

std::optional<bool> parseBool(const std::string& text) {
  if (text == "true" || text == "True") return true;
  if (text == "false" || text == "False") return false;
  return std::nullopt;
}

// The session flags by name: how each reads as text and is set from text.
struct CommonField {
  std::function<std::string(const Common&)> read;
  std::function<bool(Common&, const std::string&)> write;
};

template <class T>
CommonField field(T Common::*member) {
  CommonField f;
  f.read = [member](const Common& c) {
    if constexpr (std::is_same_v<T, bool>)
      return std::string(c.*member ? "true" : "false");
    else
      return format("{}", c.*member);
  };
  f.write = [member](Common& c, const std::string& text) {
    std::optional<T> v;
    if constexpr (std::is_same_v<T, bool>)
      v = parseBool(text);
    else
      v = parseNumber<T>(text);
    if (v) c.*member = *v;
    return v.has_value();
  };
  return f;
}

const std::map<std::string, CommonField>& commonFields() {
  static const std::map<std::string, CommonField> fields = {
      {"isCameraRun", field(&Common::isCameraRun)},
      {"isGame", field(&Common::isGame)},
      {"isIdle", field(&Common::isIdle)},
      {"isNewProperty", field(&Common::isNewProperty)},
      {"maxLevelNum", field(&Common::maxLevelNum)},
      {"isSkinTrial", field(&Common::isSkinTrial)},
      {"skinTrialNum", field(&Common::skinTrialNum)},
      {"skinTrialParameter", field(&Common::skinTrialParameter)},
      {"curSkinTrialIndex", field(&Common::curSkinTrialIndex)},
      {"ForceMaxSpeed", field(&Common::ForceMaxSpeed)},
  };
  return fields;
}

bool isCommonField(const std::string& name) { return commonFields().count(name) > 0; }

// "open" (registered and active), "hidden" (registered and inactive) or "absent".
std::string screenState(const std::string& name) {
  if (!UIMgr::HasInstance()) return "absent";
  UIMgr* ui = UIMgr::Instance();
  auto it = ui->uiDic.find(name);
  if (it == ui->uiDic.end() || !it->second || it->second->gameObject()->destroyRequested()) return "absent";
  return it->second->gameObject()->activeSelf() ? "open" : "hidden";
}

// A stored preference as text: the text itself, or the number; "" when the key is not stored.
std::string preference(const std::string& key) {
  const PreferenceStore& store = PreferenceStore::shared();
  if (!store.hasKey(key)) return {};
  // Kinds are kept apart: a read of another kind gives the default, so probe with unlikely ones.
  static const std::string kNoText = "\x01\x02";
  std::string text = store.getString(key, kNoText);
  if (text != kNoText) return text;
  int i = store.getInt(key, INT_MIN);
  if (i != INT_MIN || store.getInt(key, INT_MAX) == INT_MIN) return format("{}", i);
  return format("{}", store.getFloat(key));
}

// An event payload from script text: an integer, a float, "X,Y" or "X,Y,Z", else a marker string.
EventData payload(const std::string& text) {
  if (text.empty()) return {};
  if (auto i = parseNumber<int>(text)) return *i;
  if (auto f = parseNumber<float>(text)) return *f;
  std::vector<float> parts;
  std::size_t start = 0;
  for (;;) {
    std::size_t comma = text.find(',', start);
    std::string part = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    while (!part.empty() && part.front() == ' ') part.erase(part.begin());
    while (!part.empty() && part.back() == ' ') part.pop_back();
    auto v = parseNumber<float>(part);
    if (!v) return text;
    parts.push_back(*v);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  if (parts.size() == 2) return Vector2{parts[0], parts[1]};
  if (parts.size() == 3) return Vector3{parts[0], parts[1], parts[2]};
  return text;
}

}  // namespace

void addGameCommands(ScriptRunner& runner) {
  runner.addQuery(
      "common",
      [](const std::string& name) {
        return std::optional<std::string>(commonFields().at(name).read(Common::Instance()));
      },
      isCommonField);
  runner.addSetter(
      "common",
      [](const std::string& name, const std::string& value) -> std::string {
        if (commonFields().at(name).write(Common::Instance(), value)) return {};
        return format("set common.{}: '{}' is not a value of that field", name, value);
      },
      isCommonField);
  runner.addQuery(
      "procedure",
      [](const std::string&) {
        rr::fsm::ProcedureBase* current = ProcedureMgr::Instance().currentProcedure();
        return std::optional<std::string>(current ? rr::fsm::typeName(typeid(*current)) : "none");
      },
      ScriptRunner::noFields);
  runner.addQuery("screen",
                  [](const std::string& name) { return std::optional<std::string>(screenState(name)); });
  runner.addQuery("pref", [](const std::string& key) { return std::optional<std::string>(preference(key)); });
  runner.addCommand("emit", {[](const Line& l) {
                               if (l.words.empty()) throw ScriptError("usage: emit EVENT [PAYLOAD]");
                             },
                             [](const Line& l, ScriptRunner&) {
                               std::string text = l.rest.substr(l.words[0].size());
                               std::size_t first = text.find_first_not_of(" \t");
                               text = first == std::string::npos ? std::string() : text.substr(first);
                               EventMgr::Instance()->Emit(l.words[0], payload(text));
                               return std::string();
                             }});
}

}  // namespace rr::qa
