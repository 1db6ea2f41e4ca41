// Game queries and commands for QA scripts.
#include "app/qa_game_commands.hpp"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>

#include "app/qa_runner.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/fsm/procedure.hpp"
#include "engine/log/format.hpp"
#include "engine/platform/preference_store.hpp"
#include "engine/text/number_text.hpp"
#include "shell/boot/procedures.hpp"
#include "shell/common/common.hpp"
#include "shell/events/event_mgr.hpp"
#include "shell/save/game_local_mgr.hpp"
#include "shell/sound/sound_mgr.hpp"
#include "shell/ui/ui_mgr.hpp"

namespace rr::qa {
namespace {

using rr::text::parseBool;
using rr::text::parseNumber;

// The fields of a record by name: how each reads as text and is set from text.
template <class Record>
struct RecordField {
  // std::function hides the field's own type, so fields of different types can share one table.
  std::function<std::string(const Record&)> read;
  // Returns false and leaves the record alone when the text does not read as the field's type.
  std::function<bool(Record&, const std::string&)> write;
};

// Makes both functions from a pointer to member. They capture only that pointer and get the record
// with each call, so one entry serves any record of the type.
template <class Record, class T>
RecordField<Record> field(T Record::*member) {
  RecordField<Record> f;
  f.read = [member](const Record& r) -> std::string {
    const T& v = r.*member;
    if constexpr (std::is_same_v<T, bool>)
      return v ? "true" : "false";
    else if constexpr (std::is_same_v<T, std::optional<std::string>>)
      return v ? *v : "null";
    else
      return format("{}", v);
  };
  f.write = [member](Record& r, const std::string& text) {
    // Any text suits an optional string, so this branch cannot fail; the price is that the literal
    // text "null" cannot be stored.
    if constexpr (std::is_same_v<T, std::optional<std::string>>) {
      // "null" stands for no text, as in the stored record.
      r.*member = text == "null" ? std::nullopt : std::optional<std::string>(text);
      return true;
    } else {
      // Parsed into a separate optional first, so a refused text does not disturb the field's
      // present value.
      std::optional<T> v;
      if constexpr (std::is_same_v<T, bool>)
        v = parseBool(text);
      else
        v = parseNumber<T>(text);
      if (v) r.*member = *v;
      return v.has_value();
    }
  };
  return f;
}

template <class Record>
using FieldTable = std::map<std::string, RecordField<Record>>;

const FieldTable<CommonState>& commonFields() {
  // Built on the first call and kept until the program ends, which the references held by
  // addRecord's lambdas depend on. The members are named through Common, but a pointer to an
  // inherited member has the type of the class that declares it, here CommonState.
  static const FieldTable<CommonState> fields = {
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

const FieldTable<SaveData>& saveFields() {
  // The keys are what scripts write after "save."; a field without an entry here can be neither
  // read nor set by a script.
  static const FieldTable<SaveData> fields = {
      {"DateVersions", field(&SaveData::DateVersions)},
      {"Coin", field(&SaveData::Coin)},
      {"Key", field(&SaveData::Key)},
      {"BigBoxValue", field(&SaveData::BigBoxValue)},
      {"BallNum", field(&SaveData::BallNum)},
      {"OutLevel", field(&SaveData::OutLevel)},
      {"CurLevel", field(&SaveData::CurLevel)},
      {"ballIndex", field(&SaveData::ballIndex)},
      {"ballLockArr", field(&SaveData::ballLockArr)},
      {"skyBoxLockArr", field(&SaveData::skyBoxLockArr)},
      {"skyboxIndex", field(&SaveData::skyboxIndex)},
      {"isMusic", field(&SaveData::isMusic)},
      {"isSound", field(&SaveData::isSound)},
      {"isShake", field(&SaveData::isShake)},
      {"TurntableDay", field(&SaveData::TurntableDay)},
      {"NoVideoNum", field(&SaveData::NoVideoNum)},
      {"OutTurntableNum", field(&SaveData::OutTurntableNum)},
  };
  return fields;
}

// "prefix.FIELD" queries and setters over one record.
template <class Record>
void addRecord(ScriptRunner& runner, const std::string& prefix, const FieldTable<Record>& fields,
               std::function<Record&()> record) {
  // The handlers below look names up with at(), which throws for a missing key, so they rely on
  // this check being made first. It holds the table by reference, so `fields` must outlive the
  // runner, as the two static tables do.
  auto known = [&fields](const std::string& name) { return fields.count(name) > 0; };
  runner.addQuery(
      prefix,
      [&fields, record](const std::string& name) {
        // record() is called for each query, so the script sees the value of that moment and not
        // the one at registration.
        return std::optional<std::string>(fields.at(name).read(record()));
      },
      known);
  runner.addSetter(
      prefix,
      [&fields, record, prefix](const std::string& name, const std::string& value) -> std::string {
        // An empty string means the value was set; otherwise the returned text is the error.
        if (fields.at(name).write(record(), value)) return {};
        return format("set {}.{}: '{}' is not a value of that field", prefix, name, value);
      },
      known);
}

// "open" (registered and active), "hidden" (registered and inactive) or "absent".
std::string screenState(const std::string& name) {
  // Asked first so that a query made before the boot does not reach for a manager that is not
  // there.
  if (!UIMgr::HasInstance()) return "absent";
  UIMgr* ui = UIMgr::Instance();
  auto it = ui->uiDic.find(name);
  // An object already marked for destruction counts as absent, even while the dictionary still
  // lists it.
  if (it == ui->uiDic.end() || !it->second || it->second->gameObject()->destroyRequested()) return "absent";
  return it->second->gameObject()->activeSelf() ? "open" : "hidden";
}

// The sound manager's sources: "music" and "effects" (the first channel stands for all eight, which
// the switch mutes together) read "muted" or "audible"; "absent" before the manager exists.
std::string soundState(const std::string& field) {
  if (!SoundMgr::HasInstance()) return "absent";
  SoundMgr* sound = SoundMgr::Instance();
  // Anything but "music" is taken as effects here; the name check given with the query lets only
  // those two names in.
  rr::AudioSource* source = field == "music" ? sound->music.get() : sound->sounds[0].get();
  if (!source) return "absent";
  return source->mute() ? "muted" : "audible";
}

// A stored preference as text: the text itself, or the number; "" when the key is not stored.
std::string preference(const std::string& key) {
  // A missing key and a stored empty text both read as "", so a script cannot tell them apart.
  return PreferenceStore::shared().valueText(key).value_or(std::string());
}

// An event payload from script text: an integer, a float, "X,Y" or "X,Y,Z", else a marker string.
EventData payload(const std::string& text) {
  if (text.empty()) return {};
  // The integer comes first because a float reading would take whole numbers as well: "5" is sent
  // as an int and "2.5" as a float.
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
    // One part that is not a number makes the whole text a marker, returned as written and not
    // trimmed.
    if (!v) return text;
    parts.push_back(*v);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  // "1, 2" becomes a Vector2 and "1,2,3" a Vector3; any other count, such as "1,2,3,4", stays
  // text.
  if (parts.size() == 2) return Vector2{parts[0], parts[1]};
  if (parts.size() == 3) return Vector3{parts[0], parts[1], parts[2]};
  return text;
}

}  // namespace

// Only registers handlers. They look up the game's managers when a script line runs, so this can
// be called before the game boots, as runScript does.
void addGameCommands(ScriptRunner& runner) {
  addRecord<CommonState>(runner, "common", commonFields(),
                         []() -> CommonState& { return Common::Instance().state(); });
  // The record in memory, as the game reads it; the game writes it to storage where it saves.
  addRecord<SaveData>(runner, "save", saveFields(),
                      []() -> SaveData& { return GameLocalMgr::Instance()._SaveData; });
  runner.addQuery(
      "procedure",
      [](const std::string&) {
        rr::fsm::ProcedureBase* current = ProcedureMgr::Instance().currentProcedure();
        // typeid of the dereferenced pointer names the actual class of the running procedure, not
        // the base class.
        return std::optional<std::string>(current ? rr::fsm::typeName(typeid(*current)) : "none");
      },
      ScriptRunner::noFields);
  // No name check is passed, so a misspelled screen reads as "absent" rather than as an error.
  runner.addQuery("screen",
                  [](const std::string& name) { return std::optional<std::string>(screenState(name)); });
  runner.addQuery(
      "sound", [](const std::string& field) { return std::optional<std::string>(soundState(field)); },
      [](const std::string& field) { return field == "music" || field == "effects"; });
  runner.addQuery("pref", [](const std::string& key) { return std::optional<std::string>(preference(key)); });
  // A fixture: a value in the preference store before the game boots (consent given on an earlier run).
  runner.addCommand("store", {[](const Line& l) {
                                if (l.words.size() != 2)
                                  throw ScriptError("usage: store KEY VALUE (before every other line)");
                              },
                              [](const Line& l, ScriptRunner&) {
                                PreferenceStore& store = PreferenceStore::shared();
                                // A value that reads as an integer is stored as one, so a text of
                                // digits cannot be stored as a string this way.
                                if (auto number = parseNumber<int>(l.words[1]))
                                  store.setInt(l.words[0], *number);
                                else
                                  store.setString(l.words[0], l.words[1]);
                                // Written out at once, so the value does not wait for the game's
                                // next save.
                                store.save();
                                return std::string();
                              },
                              false, true});
  runner.addCommand("emit", {[](const Line& l) {
                               if (l.words.empty()) throw ScriptError("usage: emit EVENT [PAYLOAD]");
                             },
                             [](const Line& l, ScriptRunner&) {
                               // Cut from the raw rest of the line rather than joined from the
                               // words, so spaces inside the payload survive. It relies on `rest`
                               // starting with the event's name.
                               std::string text = l.rest.substr(l.words[0].size());
                               std::size_t first = text.find_first_not_of(" \t");
                               // With nothing but blanks after the name the text is empty, and the
                               // event goes out with a default-made payload.
                               text = first == std::string::npos ? std::string() : text.substr(first);
                               EventMgr::Instance()->Emit(l.words[0], payload(text));
                               return std::string();
                             }});
}

}  // namespace rr::qa
