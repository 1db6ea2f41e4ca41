// The rules the shop, the chest, the wheel and the localisation rely on, and the files the shell loads
// by name.
#include "shell/resources/shell_data_checks.hpp"

#include <set>

#include "engine/assets/template.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/log/format.hpp"
#include "engine/render/material.hpp"
#include "shell/config/config_rows.hpp"
#include "shell/localization/localization_keys.hpp"
#include "shell/localization/localization_mgr.hpp"
#include "shell/resources/ab_page_mgr.hpp"
#include "shell/resources/level_catalog.hpp"
#include "shell/sound/sound_name.hpp"

using rr::DataCheckReport;
using rr::format;

namespace {

// Names, unlock kinds and prices of the ball and sky tables.
template <class Row>
void checkUnlockRows(DataCheckReport& r, const std::string& file,
                     const std::vector<std::shared_ptr<Row>>& rows, int maxType) {
  // Names met so far; insert reports a repeat through its second result, so the problem lands on
  // the later of two equal rows.
  std::set<std::string> names;
  int wheel = 0, chest = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Row& row = *rows[i];
    std::string where = format("Excels/{}.csv, id {}", file, row.id);
    // The name is joined to a page folder to form a resource path. checkBallsAndSkies skips the
    // lookup for names refused here, so a bad name is not also reported as a file not found.
    if (!rr::Resources::isSafePath(row.name))
      r.problem(where, format("name \"{}\" is not a resource name", row.name));
    if (!names.insert(row.name).second)
      r.problem(where, format("name \"{}\" repeats an earlier row", row.name));
    // maxType is 3 for balls and 2 for skies, so unlock_type 3 passes in a ball row and is a
    // problem in a sky row.
    if (row.unlock_type < 0 || row.unlock_type > maxType)
      r.problem(where, format("unlock_type {} is not one of 0 to {}", row.unlock_type, maxType));
    // Row 0 is exempt because it is owned from the start and its price is never asked. From the
    // second row on, unlock_type 0 with a price of 0 or less is reported.
    if (row.unlock_type == 0 && i > 0 && row.unlock_price <= 0)
      r.problem(where, format("unlock_price {} for a coin item: it would be free", row.unlock_price));
    // Each comparison adds 0 or 1, which counts the rows of that kind.
    wheel += row.unlock_type == 2;
    chest += row.unlock_type == 3;
  }
  if (!rows.empty() && rows[0]->unlock_type != 0)
    r.problem(format("Excels/{}.csv, id {}", file, rows[0]->id),
              "the first row is owned from the first start and must have unlock_type 0");
  // No row of this kind is accepted; only a second one is a problem, since it would hide the
  // earlier one.
  if (wheel > 1)
    r.problem("Excels/" + file + ".csv",
              format("{} rows of unlock_type 2: the wheel only offers the last", wheel));
  if (chest > 1)
    r.problem("Excels/" + file + ".csv",
              format("{} rows of unlock_type 3: the chest only offers the last", chest));
}

// The ball and sky tables, each ball's template and each sky's material (the ball icons are the screens').
void checkBallsAndSkies(DataCheckReport& r) {
  // An unreadable table and a table without rows both come back as an empty vector. The flags tell
  // them apart, so a read failure is not followed by a second "no rows" problem.
  bool ballsFailed = false, skiesFailed = false;
  auto ballRows = checkedTableRows<balls>(r, "balls", &ballsFailed);
  auto skyRows = checkedTableRows<skys>(r, "skys", &skiesFailed);
  if (ballRows.empty() && !ballsFailed)
    r.problem("Excels/balls.csv", "no ball rows: the game needs at least the first ball");
  if (skyRows.empty() && !skiesFailed)
    r.problem("Excels/skys.csv", "no sky rows: the game needs at least the first sky");
  checkUnlockRows(r, "balls", ballRows, 3);
  checkUnlockRows(r, "skys", skyRows, 2);  // no chest holds a sky
  const std::string ballFolder = ABPageMgr::PageFolder("ball"), skyFolder = ABPageMgr::PageFolder("skybox");
  for (const auto& row : ballRows) {
    // checkUnlockRows has already reported this name, and it must not become part of a path.
    if (!rr::Resources::isSafePath(row->name)) continue;
    // The template itself is read with every other template.
    if (rr::currentResources().locate<rr::Template>(ballFolder + row->name).empty())
      r.problem(format("Excels/balls.csv, id {}, name \"{}\"", row->id, row->name),
                format("ball template \"{}{}\" not found", ballFolder, row->name));
  }
  for (const auto& row : skyRows) {
    if (!rr::Resources::isSafePath(row->name)) continue;
    if (rr::currentResources().locate<rr::Material>(skyFolder + row->name).empty())
      r.problem(format("Excels/skys.csv, id {}, name \"{}\"", row->id, row->name),
                format("sky material \"{}{}\" not found", skyFolder, row->name));
  }
  // A table that could not be read counts as 0 here.
  r.checked(format("{} balls, {} skies", ballRows.size(), skyRows.size()));
}

// Checks that the wheel has exactly one ball sector and one sky sector, and that its other sectors
// pay out.
void checkWheel(DataCheckReport& r) {
  auto rows = checkedTableRows<Turntable>(r, "Turntable");
  int ball = 0, sky = 0;
  for (const auto& row : rows) {
    // An awardType other than 1 or 2 is taken as a coin sector, so a row with awardType 0 and
    // awardNum 0 is reported as winning nothing.
    if (row->awardType == 1)
      ++ball;
    else if (row->awardType == 2)
      ++sky;
    else if (row->awardNum <= 0)
      r.problem(format("Excels/Turntable.csv, id {}", row->id),
                format("a coin sector must win coins (awardNum {})", row->awardNum));
  }
  // Two ball sectors and one sky sector, for example, give one problem that states "2 and 1". The
  // test is skipped without rows, so an unreadable table stays a single problem.
  if (!rows.empty() && (ball != 1 || sky != 1))
    r.problem("Excels/Turntable.csv", format("the wheel needs one ball sector (awardType 1) and one sky "
                                             "sector (awardType 2); it has {} and {}",
                                             ball, sky));
  r.checked(format("{} wheel sectors", rows.size()));
}

// Every key the code shows has an image in every language.
void checkLocalization(DataCheckReport& r) {
  auto rows = checkedTableRows<LanguageConfig>(r, "LanguageConfig");
  // Going on without rows would report every entry of kLocalizationKeys as missing, on top of the
  // read failure.
  if (rows.empty()) return;
  std::set<std::string> keys;
  for (const auto& row : rows) {
    keys.insert(row->key);
    // Pairs each language cell with its column name, so that the problem can name the exact cell.
    // One row can give up to three problems.
    for (auto [column, value] :
         {std::pair<const char*, const std::string*>{"ChineseSimplified", &row->ChineseSimplified},
          {"ChineseTraditional", &row->ChineseTraditional},
          {"English", &row->English}}) {
      std::string where = format("Excels/LanguageConfig.csv, key \"{}\", column {}", row->key, column);
      // An empty cell would leave only the bare image folder as the path, so it gets its own
      // message instead of a sprite lookup.
      if (value->empty())
        r.problem(where, "empty: the element would show no image in this language");
      else
        r.sprite(LocalizationMgr::kImageFolder + *value, where);
    }
  }
  // The test runs one way: a key the code needs must be in the table, while extra keys in the
  // table are accepted. The set holds std::string and has no lookup by string_view, hence the
  // conversion.
  for (std::string_view key : kLocalizationKeys)
    if (!keys.contains(std::string(key)))
      r.problem("Excels/LanguageConfig.csv",
                format("key \"{}\" is missing: that element would show no image", key));
  r.checked(format("{} localised keys", rows.size()));
}

// Loads each clip instead of only locating it, because its length is checked too.
void checkClips(DataCheckReport& r) {
  for (std::string_view name : SoundName::All) {
    std::string path = ABPageMgr::PageFolder("audioclip") + std::string(name);
    // The try block sits inside the loop, so a file that fails to load becomes one problem and the
    // remaining sounds are still checked.
    try {
      std::shared_ptr<rr::AudioClip> clip = rr::currentResources().load<rr::AudioClip>(path);
      if (!clip)
        r.problem(path, "no .wav or .ogg file for this sound");
      else if (clip->length() <= 0)
        r.problem(path, "the clip holds no sound");
    } catch (const std::exception& e) {
      r.problem(path, e.what());
    }
  }
  r.checked(format("{} sound clips", SoundName::All.size()));
}

// The designed levels and the piece that follows the last.
void checkLevels(DataCheckReport& r) {
  // The upper bound is included and is one more than the level count: with 10 designed levels this
  // asks for Level1 to Level11.
  for (int level = 1; level <= LevelCatalog::TemplateCount(); ++level)
    r.requiredTemplate(LevelCatalog::TemplatePath(level));
}

}  // namespace

// Hands each check to the registry as a function under a dotted name; a new check in this
// namespace must be added here to be run through the registry.
void registerShellDataChecks() {
  auto& checks = rr::DataCheckRegistry::instance();
  checks.add("shell.balls-and-skies", checkBallsAndSkies);
  checks.add("shell.wheel", checkWheel);
  checks.add("shell.localisation", checkLocalization);
  checks.add("shell.sound-clips", checkClips);
  checks.add("shell.levels", checkLevels);
}
