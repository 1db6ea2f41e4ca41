/*
 * Lets a QA script open the playing scene, have the autoplayer play it, and read or write the
 * saved numbers. Each command parses its words twice: in the runner's check, where a bad line
 * stops the script before anything runs, and again when the line is carried out. Nothing is kept
 * between lines; the playing scene's root object is looked up anew for each use. Problems that
 * only the running game can show come back as failure text, which the runner counts.
 */
#include "app/qa_play_commands.hpp"
// Built with the gameplay layer only (subset builds may leave it out).

#include <cstdint>
#include <optional>

#include "app/autoplay_boot_screens.hpp"
#include "app/play_scene.hpp"
#include "app/qa_numbers.hpp"
#include "app/qa_runner.hpp"
#include "engine/core/engine.hpp"
#include "engine/log/format.hpp"
#include "engine/render/material.hpp"
#include "engine/render/render_system.hpp"
#include "engine/text/number_text.hpp"
#include "gameplay/autoplay/autoplay_driver.hpp"
#include "gameplay/autoplay/autoplay_player.hpp"
#include "gameplay/autoplay/autoplay_screens.hpp"
#include "gameplay/game_root_ctrl.hpp"
#include "gameplay/play_services.hpp"
#include "shell/common/common.hpp"

namespace rr::qa {
namespace {

// Seconds of game time an "until" line may take when it gives no max.
constexpr float kDefaultBound = 180;

// For an "until" line maxSeconds is the limit, for a "for" line the time to play; untilWin is not
// read when forTime is set.
struct AutoplayLine {
  bool untilWin = true;
  bool forTime = false;  // "autoplay for S": play S seconds, whatever happens
  float maxSeconds = kDefaultBound;
};

float parseSeconds(const std::string& s, const char* usage) {
  std::optional<double> v = rr::text::parseDouble(s);
  // Negated comparisons also refuse NaN, for which every comparison is false. Zero is refused,
  // which checkedNumber with a minimum of 0 would let through.
  if (!v || !(*v > 0) || !(*v <= kMaxScriptSeconds))
    throw ScriptError(
        format("{} (SECONDS a number above 0 and at most {}, got '{}')", usage, kMaxScriptSeconds, s));
  return static_cast<float>(*v);
}

// "until die max 30" gives untilWin false and 30 seconds; "until win" keeps the default bound.
// Anything else throws the usage text.
AutoplayLine parseAutoplay(const Line& l) {
  const char* usage = "usage: autoplay until win|die [max SECONDS] | autoplay for SECONDS";
  AutoplayLine out;
  // A "for" line with another number of words falls through to the test below and is refused
  // there, as its first word is not "until".
  if (l.words.size() == 2 && l.words[0] == "for") {
    out.forTime = true;
    out.maxSeconds = parseSeconds(l.words[1], usage);
    return out;
  }
  // The word count is tested first, so that the indexing after it stays in range.
  if ((l.words.size() != 2 && l.words.size() != 4) || l.words[0] != "until" ||
      (l.words[1] != "win" && l.words[1] != "die") || (l.words.size() == 4 && l.words[2] != "max"))
    throw ScriptError(usage);
  out.untilWin = l.words[1] == "win";
  if (l.words.size() == 4) out.maxSeconds = parseSeconds(l.words[3], usage);
  return out;
}

// The names a script may set, and those the query's field check accepts. playField reads through
// its own table: a field added only here would pass the check and then be reported as "no such
// field".
const std::pair<const char*, SaveField> kSaveFields[] = {{"Coin", SaveField::Coin},
                                                         {"Key", SaveField::Key},
                                                         {"BallNum", SaveField::BallNum},
                                                         {"OutLevel", SaveField::OutLevel},
                                                         {"CurLevel", SaveField::CurLevel},
                                                         {"ballIndex", SaveField::ballIndex},
                                                         {"skyboxIndex", SaveField::skyboxIndex}};

// The pointer leads into the static table, so it stays valid; null means no saved number has that
// name. Case matters.
const SaveField* saveField(const std::string& name) {
  for (const auto& [n, f] : kSaveFields)
    if (name == n) return &f;
  return nullptr;
}

std::optional<std::string> playField(Engine& engine, const std::string& field) {
  PlayServices& play = PlayServices::current();
  if (field == "level") {
    GameRootCtrl* root = engine.scene().findObjectOfType<GameRootCtrl>();
    // A missing object is the text "none", not an empty optional, so that a script can expect it;
    // expect reports an empty optional as an unknown field.
    if (!root || !root->_curLevel) return std::string("none");
    return root->_curLevel->name();
  }
  if (field == "isGame") return std::string(Common::Instance().isGame ? "true" : "false");
  if (field == "ball") {
    GameRootCtrl* root = engine.scene().findObjectOfType<GameRootCtrl>();
    if (!root || !root->_followBall) return std::string("none");
    return root->_followBall->name();
  }
  if (field == "sky") {
    std::shared_ptr<Material> sky = RenderSettings::skybox();
    return sky ? sky->name() : std::string("none");
  }
  static const std::pair<const char*, SaveField> kFields[] = {{"Coin", SaveField::Coin},
                                                              {"Key", SaveField::Key},
                                                              {"BallNum", SaveField::BallNum},
                                                              {"OutLevel", SaveField::OutLevel},
                                                              {"CurLevel", SaveField::CurLevel},
                                                              {"ballIndex", SaveField::ballIndex},
                                                              {"skyboxIndex", SaveField::skyboxIndex}};
  for (const auto& [name, f] : kFields)
    if (field == name) return std::to_string(play.read(f));
  // A plain "play" ends here with an empty field, since the runner checks fields only after a dot.
  return std::nullopt;
}

}  // namespace

void addPlayCommands(ScriptRunner& runner) {
  runner.addCommand("playscene", {[](const Line& l) {
                                    if (!l.words.empty()) throw ScriptError("usage: playscene");
                                  },
                                  [](const Line&, ScriptRunner& r) {
                                    app::ensurePlayScene(r.engine());
                                    return std::string();
                                  }});
  runner.addCommand("autoplay", {[](const Line& l) { parseAutoplay(l); },
                                 [](const Line& l, ScriptRunner& r) -> std::string {
                                   AutoplayLine a = parseAutoplay(l);
                                   // Returned as a failure when the line runs, because the check
                                   // happens before the game starts and cannot know the scene.
                                   if (!r.engine().scene().findObjectOfType<GameRootCtrl>())
                                     return "autoplay: there is no playing scene (GameRoot) yet";
                                   autoplayPlayer(r.engine()).setScreens(app::makeAutoplayScreens());
                                   if (a.forTime) {
                                     // The result is dropped, so a "for" line reports no failure
                                     // for deaths or a level not won.
                                     autoplayUntil(r.engine(), true, a.maxSeconds);
                                     return {};
                                   }
                                   AutoplayResult res = autoplayUntil(r.engine(), a.untilWin, a.maxSeconds);
                                   if (res.reached) return {};
                                   return format(
                                       "autoplay until {}: not reached within {} s of game time ({} deaths)",
                                       a.untilWin ? "win" : "die", a.maxSeconds, res.deaths);
                                 },
                                 true});
  runner.addQuery(
      "play", [&runner](const std::string& field) { return playField(runner.engine(), field); },
      [](const std::string& field) {
        return field == "level" || field == "isGame" || field == "ball" || field == "sky" || saveField(field);
      });
  // Only the saved numbers can be set; level, isGame, ball and sky are read-only. No value check
  // is passed, so a bad number shows up as this line's failure during the run.
  runner.addSetter(
      "play",
      [](const std::string& field, const std::string& value) -> std::string {
        std::optional<std::int32_t> v = rr::text::parseInt32(value);
        if (!v) return format("set play.{}: '{}' is not a whole number", field, value);
        PlayServices::current().write(*saveField(field), *v);
        return {};
      },
      [](const std::string& field) { return saveField(field) != nullptr; });
}

}  // namespace rr::qa
