// The data checker: every table, template, material, clip and image path that the data and the code
// refer to. Each area's checks are one function here; an area that ships new kinds of data adds its own.
#include "app/check_data.hpp"

#include <algorithm>
#include <optional>
#include <set>
#include <type_traits>

#include "engine/assets/resources.hpp"
#include "engine/assets/sprite.hpp"
#include "engine/assets/template.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/core/engine.hpp"
#include "engine/json/json.hpp"
#include "engine/json/json_text.hpp"
#include "engine/log/format.hpp"
#include "engine/log/log.hpp"
#include "engine/render/material.hpp"
#include "sdk/orvo_utils.hpp"
#include "sdk/panels/privacy_panel.hpp"
#include "shell/config/config_rows.hpp"
#include "shell/localization/localization_keys.hpp"
#include "shell/localization/localization_mgr.hpp"
#include "shell/resources/level_catalog.hpp"
#include "shell/sound/sound_name.hpp"

namespace rr::app {
namespace {

constexpr const char* kImages = "UGUI/UI_Images/";

// Sprites the screens load by a fixed path.
constexpr const char* kNamedImages[] = {
    "Icon_Ball/NoReset",  "Public/KeyOn",    "Public/KeyOff",    "Public/icon_key_on", "Public/icon_key_off",
    "UI_OpenBox/BoxOpen", "UI_Set/SwitchOn", "UI_Set/SwitchOff", "UI_Shop/SelectOn",   "UI_Shop/SelectOff",
};

// Gathers the findings of all the checks into a result the caller owns, which must outlive this
// object. Problems and summary parts keep the order in which the checks add them, so the order of
// calls in checkData is the order of the report.
class Checker {
 public:
  explicit Checker(DataCheckResult& result) : result_(result) {}

  void problem(std::string where, std::string what) {
    result_.problems.push_back({std::move(where), std::move(what)});
  }
  void checked(std::string what) { result_.checked.push_back(std::move(what)); }

  // Loads a table; a failure is one problem and gives no rows.
  template <class Row>
  std::vector<std::shared_ptr<Row>> table(const std::string& name) {
    // The exception ends here so that one unreadable table does not stop the remaining checks. The
    // caller gets an empty list, which looks the same as a table without rows; failed() tells the
    // two apart.
    try {
      return GameConfigDataBase::GetConfigDatas<Row>();
    } catch (const std::exception& e) {
      problem("Excels/" + name + ".csv", e.what());
      failedTables_.insert(name);
      return {};
    }
  }
  // Whether a table could not be loaded (its rows then say nothing more).
  bool failed(const std::string& name) const { return failedTables_.contains(name); }

  // Whether the image at `path` below UGUI/UI_Images/ loads; a problem for `where` when it does not.
  bool image(const std::string& path, const std::string& where) {
    // Counts requests, not distinct files: an image named by two rows counts twice, and one that
    // fails to load counts as well.
    ++images_;
    std::string resource = kImages + path;
    try {
      // The path test comes first, so a path that fails it is never passed to the loader. It is
      // then reported as not found, the same as a missing file.
      if (Resources::isSafePath(resource) && currentResources().load<Sprite>(resource)) return true;
      problem(where, format("image \"{}\" not found (no .png or .jpg below the data folder)", resource));
    } catch (const std::exception& e) {
      problem(where, format("image \"{}\" cannot be read: {}", resource, e.what()));
    }
    return false;
  }

  int images() const { return images_; }

 private:
  DataCheckResult& result_;
  std::set<std::string> failedTables_;
  int images_ = 0;
};

// Rules the shop, the chest and the wheel rely on.
template <class Row>
void checkUnlockRows(Checker& c, const std::string& file, const std::vector<std::shared_ptr<Row>>& rows,
                     int maxType) {
  std::set<std::string> names;
  int wheel = 0, chest = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Row& row = *rows[i];
    std::string where = format("Excels/{}.csv, id {}", file, row.id);
    if (!Resources::isSafePath(row.name))
      c.problem(where, format("name \"{}\" is not a resource name", row.name));
    // insert() gives false for a name already in the set, so each repeat is reported at the later
    // row and the first one stands.
    if (!names.insert(row.name).second)
      c.problem(where, format("name \"{}\" repeats an earlier row", row.name));
    if (row.unlock_type < 0 || row.unlock_type > maxType)
      c.problem(where, format("unlock_type {} is not one of 0 to {}", row.unlock_type, maxType));
    // Row 0 is exempt because the player owns it from the start and never pays for it. With i = 3,
    // type 0 and price 0, the row is reported.
    if (row.unlock_type == 0 && i > 0 && row.unlock_price <= 0)
      c.problem(where, format("unlock_price {} for a coin item: it would be free", row.unlock_price));
    // The comparison adds 0 or 1. Rows of types 0, 2, 2 leave wheel at 2, which gives one problem
    // for the table, not one per row.
    wheel += row.unlock_type == 2;
    chest += row.unlock_type == 3;
  }
  if (!rows.empty() && rows[0]->unlock_type != 0)
    c.problem(format("Excels/{}.csv, id {}", file, rows[0]->id),
              "the first row is owned from the first start and must have unlock_type 0");
  if (wheel > 1)
    c.problem("Excels/" + file + ".csv",
              format("{} rows of unlock_type 2: the wheel only offers the last", wheel));
  if (chest > 1)
    c.problem("Excels/" + file + ".csv",
              format("{} rows of unlock_type 3: the chest only offers the last", chest));
}

void checkBallsAndSkies(Checker& c) {
  auto ballRows = c.table<balls>("balls");
  auto skyRows = c.table<skys>("skys");
  // A table that failed to load has already been reported, so only one that loaded without rows is
  // named here.
  if (ballRows.empty() && !c.failed("balls"))
    c.problem("Excels/balls.csv", "no ball rows: the game needs at least the first ball");
  if (skyRows.empty() && !c.failed("skys"))
    c.problem("Excels/skys.csv", "no sky rows: the game needs at least the first sky");
  checkUnlockRows(c, "balls", ballRows, 3);
  // The limit of 2 makes a sky row of type 3 a problem of its own, while the same type passes for
  // a ball.
  checkUnlockRows(c, "skys", skyRows, 2);  // no chest holds a sky
  for (const auto& row : ballRows) {
    // checkUnlockRows has already reported such a name. Skipping it avoids building further paths
    // from it and repeating the problem for each of them.
    if (!Resources::isSafePath(row->name)) continue;
    std::string where = format("Excels/balls.csv, id {}, name \"{}\"", row->id, row->name);
    c.image("Icon_Ball/" + row->name, where);
    // The template itself is read with every other template.
    if (currentResources().locate<Template>("Prefabs/Balls/" + row->name).empty())
      c.problem(where, format("ball template \"Prefabs/Balls/{}\" not found", row->name));
  }
  for (const auto& row : skyRows) {
    if (!Resources::isSafePath(row->name)) continue;
    std::string where = format("Excels/skys.csv, id {}, name \"{}\"", row->id, row->name);
    // Only asks whether the material's file exists. Whether it can be loaded shows later, when
    // checkEveryFile goes through every .mat file.
    if (currentResources().locate<Material>("SkyBox/" + row->name).empty())
      c.problem(where, format("sky material \"SkyBox/{}\" not found", row->name));
  }
  c.checked(format("{} balls, {} skies", ballRows.size(), skyRows.size()));
}

void checkWheel(Checker& c) {
  auto rows = c.table<Turntable>("Turntable");
  int ball = 0, sky = 0;
  for (const auto& row : rows) {
    std::string where = format("Excels/Turntable.csv, id {}", row->id);
    // Any award type other than 1 and 2 is treated as a coin sector, so a row with type 0 and
    // awardNum 0 is reported.
    if (row->awardType == 1)
      ++ball;
    else if (row->awardType == 2)
      ++sky;
    else if (row->awardNum <= 0)
      c.problem(where, format("a coin sector must win coins (awardNum {})", row->awardNum));
  }
  // Exactly one of each is needed, so two ball sectors are as wrong as none. Without rows the test
  // is skipped, which keeps a table that failed to load from being reported twice.
  if (!rows.empty() && (ball != 1 || sky != 1))
    c.problem("Excels/Turntable.csv", format("the wheel needs one ball sector (awardType 1) and one sky "
                                             "sector (awardType 2); it has {} and {}",
                                             ball, sky));
  c.checked(format("{} wheel sectors", rows.size()));
}

void checkLocalization(Checker& c) {
  auto rows = c.table<LanguageConfig>("LanguageConfig");
  // Without rows every key in the code would be reported as missing, burying the one problem that
  // caused it. The summary then leaves out the localised keys.
  if (rows.empty()) return;
  std::set<std::string> keys;
  for (const auto& row : rows) {
    keys.insert(row->key);
    // Pairs each column's name with a pointer to its text, so the three languages share one check
    // and no text is copied. The value is an image path below UGUI/UI_Images/, not a text to
    // display.
    for (auto [column, value] :
         {std::pair<const char*, const std::string*>{"ChineseSimplified", &row->ChineseSimplified},
          {"ChineseTraditional", &row->ChineseTraditional},
          {"English", &row->English}}) {
      std::string where = format("Excels/LanguageConfig.csv, key \"{}\", column {}", row->key, column);
      if (value->empty())
        c.problem(where, "empty: the element would show no image in this language");
      else
        c.image(*value, where);
    }
  }
  // The loop above checks what the table holds; this one goes the other way and finds keys the
  // code uses but the table lacks. Extra keys in the table are accepted.
  for (std::string_view key : kLocalizationKeys)
    if (!keys.contains(std::string(key)))
      c.problem("Excels/LanguageConfig.csv",
                format("key \"{}\" is missing: that element would show no image", key));
  c.checked(format("{} localised keys", rows.size()));
}

void checkNamedImages(Checker& c) {
  for (const char* path : kNamedImages) c.image(path, "images the screens name");
}

void checkClips(Checker& c) {
  for (std::string_view name : SoundName::All) {
    std::string path = "AudioClip/" + std::string(name);
    // The try block is inside the loop, so a clip that throws is one problem and the next names
    // are still checked. A null clip means no file was found, which gets its own message.
    try {
      std::shared_ptr<AudioClip> clip = currentResources().load<AudioClip>(path);
      if (!clip)
        c.problem(path, "no .wav or .ogg file for this sound");
      else if (clip->length() <= 0)
        c.problem(path, "the clip holds no sound");
    } catch (const std::exception& e) {
      c.problem(path, e.what());
    }
  }
  c.checked(format("{} sound clips", SoundName::All.size()));
}

// Every file of one kind below the data folder loads.
template <class Asset>
void checkEveryFile(Checker& c, const std::filesystem::path& dataDir, const std::string& extension,
                    const char* kind) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  // With the error code passed in, a folder that cannot be read ends the walk instead of throwing.
  // Files found up to then are still checked.
  for (auto it = std::filesystem::recursive_directory_iterator(dataDir, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
    if (it->is_regular_file() && it->path().extension() == extension) files.push_back(it->path());
  // Directory order is unspecified; sorting keeps the report the same from run to run and from one
  // system to another.
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    std::filesystem::path relative = std::filesystem::relative(file, dataDir);
    // replace_extension() changes `relative` itself, which is why the messages below add the
    // extension again. "Prefabs/Balls/A.prefab" becomes the resource "Prefabs/Balls/A", with
    // forward slashes on every platform.
    std::string resource = relative.replace_extension().generic_string();
    try {
      auto asset = currentResources().load<Asset>(resource);
      // The test must be made at compile time: missingAssets() is called on templates alone, and
      // the branch is dropped when this function is built for another asset type.
      if constexpr (std::is_same_v<Asset, Template>) {
        if (asset)
          for (const std::string& missing : asset->missingAssets())
            c.problem(relative.generic_string() + extension, missing);
      }
      if constexpr (std::is_same_v<Asset, Font>) {
        if (asset && !asset->missingInstalled.empty())
          c.problem(
              relative.generic_string() + extension,
              format(
                  "the installed font \"{}\" is not installed here: the text would show in the fallback font",
                  asset->missingInstalled));
      }
    } catch (const std::exception& e) {
      c.problem(relative.generic_string() + extension, e.what());
    }
  }
  c.checked(format("{} {}", files.size(), kind));
}

// The SDK's local configuration, read in the editor: a JSON object whose "other" holds the game and
// company texts and whose "test" is the active configuration.
void checkSdkConfig(Checker& c) {
  // What the simulated Java side answers for the local configuration on Android.
  {
    const std::string where = "OrvoConfig/android_configs.json";
    try {
      std::shared_ptr<TextAsset> android = currentResources().load<TextAsset>("OrvoConfig/android_configs");
      std::string error;
      // A missing file leaves `parsed` empty as well, so the tests below must ask for the file
      // first; otherwise it would be reported as invalid JSON.
      std::optional<Json> parsed = android ? tryParseJson(android->text, &error) : std::nullopt;
      if (!android)
        c.problem(where, "not found: the SDK starts on Android without a configuration");
      else if (!parsed || !parsed->is_object())
        c.problem(where, parsed ? "not a JSON object" : "not valid JSON: " + error);
    } catch (const std::exception& e) {
      c.problem(where, e.what());
    }
  }
  const std::string where = "OrvoConfig/configs.json";
  std::shared_ptr<TextAsset> asset;
  try {
    asset = currentResources().load<TextAsset>("OrvoConfig/configs");
  } catch (const std::exception& e) {
    // Unlike the Android block, each failure from here on leaves the function, because the later
    // steps look inside the parsed object. The SDK configuration is then also absent from the
    // summary.
    c.problem(where, e.what());
    return;
  }
  if (!asset) {
    c.problem(where, "not found: the SDK starts in the editor without a configuration");
    return;
  }
  std::string error;
  std::optional<Json> config = tryParseJson(asset->text, &error);
  if (!config || !config->is_object()) {
    c.problem(where, config ? "not a JSON object" : "not valid JSON: " + error);
    return;
  }
  // Gives a pointer into `config`, valid as long as that object lives, or null when the member is
  // absent. Looking it up with find() leaves the JSON unchanged.
  auto member = [&](const char* name) -> const Json* {
    auto it = config->find(name);
    return it == config->end() ? nullptr : &*it;
  };
  if (const Json* test = member("test"); !test || !test->is_object())
    c.problem(where, "\"test\" must be an object: it is the active configuration in the editor");
  // "test" is required, but "other" may be absent, and so may each key in it. Only a value of the
  // wrong kind is a problem: a "game_name" of 5 is reported, a missing one is not.
  if (const Json* other = member("other")) {
    if (!other->is_object()) {
      c.problem(where, "\"other\" must be an object of texts");
    } else {
      for (const char* key : {"pelo_app_id", "game_name", "game_code", "game_author"})
        if (auto it = other->find(key); it != other->end() && !it->is_string())
          c.problem(where, format("\"other\".\"{}\" must be a text", key));
      if (auto company = other->find("company"); company != other->end() && !company->is_object())
        c.problem(where, "\"other\".\"company\" must be an object of texts");
    }
  }
  c.checked("the SDK configuration");
}

// A template's JSON, or nothing (with a problem) when it cannot be read.
std::optional<Json> templateJson(Checker& c, const std::string& resource) {
  // Reads the file's raw JSON instead of loading a Template, since the callers need the fields and
  // node names as they are written.
  std::filesystem::path file = currentResources().locate<Template>(resource);
  if (file.empty()) {
    c.problem(resource + ".prefab", "not found");
    return std::nullopt;
  }
  std::string error;
  std::optional<Json> json = tryParseJson(readFileText(file), &error);
  if (!json) c.problem(resource + ".prefab", "not JSON: " + error);
  return json;
}

// The first node (depth first) that carries a component of class `type`, or whose name is `name`.
const Json* findNode(const Json& node, const std::string& type, const std::string& name = "") {
  // An empty `name` or `type` switches that test off, so a caller can search by one alone. The
  // node itself is tested before its children, and the pointer returned belongs to the JSON passed
  // in, which must stay alive while it is used.
  if (!name.empty() && node.value("name", "") == name) return &node;
  if (!type.empty() && node.contains("components"))
    for (const Json& component : node["components"])
      if (component.value("type", "") == type) return &node;
  if (node.contains("children"))
    for (const Json& child : node["children"])
      if (const Json* found = findNode(child, type, name)) return found;
  return nullptr;
}

// The SDK object of the first scene must name every template the SDK builds its views from, each must
// exist, and the consent panel's template must hold the parts the panel looks up: without them the panel
// cannot show and the SDK's ready gate never opens.
void checkSdkTemplates(Checker& c) {
  const std::string sdkObject = "OrvoConfig/Prefabs/OrvoUtilsPar";
  std::optional<Json> par = templateJson(c, sdkObject);
  // templateJson has already reported why there is nothing to read.
  if (!par) return;
  const Json* node = findNode(*par, "OrvoUtils");
  if (!node) {
    c.problem(sdkObject + ".prefab", "no object carries the OrvoUtils component");
    return;
  }
  const Json* component = nullptr;
  // findNode matched this node by the same component type, so "components" exists and the loop
  // finds at least one match: `component` is not null afterwards. If the node carries several, the
  // last one is used.
  for (const Json& candidate : (*node)["components"])
    if (candidate.value("type", "") == "OrvoUtils") component = &candidate;
  for (const char* field : OrvoAdComponent::OrvoUtils::requiredTemplateFields) {
    // A field that is absent or not a string is skipped after the report, because
    // get<std::string>() below would throw on it and end the whole check.
    if (!component->contains(field) || !(*component)[field].is_string()) {
      c.problem(sdkObject + ".prefab", format("OrvoUtils.{} is not set: the SDK needs this template", field));
      continue;
    }
    // The template has to exist before anything more is asked of it. Only the privacy panel's
    // template is then opened, and each part is searched by node name at any depth, so a part may
    // move within the tree but not be renamed.
    std::string resource = (*component)[field].get<std::string>();
    if (currentResources().locate<Template>(resource).empty())
      c.problem(sdkObject + ".prefab", format("OrvoUtils.{}: template \"{}\" not found", field, resource));
    else if (std::string(field) == "privacyPanelPrefab")
      if (std::optional<Json> panel = templateJson(c, resource))
        for (const char* part : OrvoAdComponent::PrivacyPanel::templateParts)
          if (!findNode(*panel, "", part))
            c.problem(resource + ".prefab", format("no node \"{}\": the privacy panel looks it up", part));
  }
  c.checked("the SDK templates");
}

// Templates the code instantiates by a fixed name: the game root and the level pieces (fifty designed
// levels and the piece that follows the last).
void checkNamedTemplates(Checker& c) {
  // The start scene and the screens the code opens by name (UI_OpenBox and UI_Turntable only when shipped).
  std::vector<std::string> names{"GameRoot", "Scenes/Start"};
  for (const char* screen : {"UI_Loading", "UI_Main", "UI_Game", "UI_Pause", "UI_GameWin", "UI_GameLose",
                             "UI_CoinTween", "UI_Tips", "UI_AddCoin", "UI_Shop", "UI_Set", "UI_SkinTrial"})
    names.push_back(format("UGUI/UI_Prefabs/{}", screen));
  // Levels count from 1 and the last template is included, hence <= and not <.
  for (int level = 1; level <= LevelCatalog::TemplateCount(); ++level)
    names.push_back(LevelCatalog::TemplatePath(level));
  // This only proves that the files exist; their contents are read when checkEveryFile loads every
  // template.
  for (const std::string& name : names)
    if (currentResources().locate<Template>(name).empty())
      c.problem(name + ".prefab", "not found: the game instantiates this template");
}

}  // namespace

DataCheckResult checkData(const std::filesystem::path& dataDir) {
  DataCheckResult result;
  EngineOptions options;
  options.dataRoot = dataDir;
  Engine engine(options);
  // Cleared before and after: rows cached from another data folder must not stand in for this
  // one's, and this folder's rows must not stay behind for later users of the tables.
  GameConfigDataBase::ClearCache();
  Checker c(result);
  checkBallsAndSkies(c);
  checkWheel(c);
  checkLocalization(c);
  checkNamedImages(c);
  checkClips(c);
  checkSdkConfig(c);
  checkSdkTemplates(c);
  checkNamedTemplates(c);
  // These sweeps also reach files that no table or fixed name refers to. A broken template that a
  // table does name is reported here as well, since the earlier checks mostly ask only whether it
  // exists.
  checkEveryFile<Template>(c, dataDir, ".prefab", "templates");
  checkEveryFile<Material>(c, dataDir, ".mat", "materials");
  checkEveryFile<Font>(c, dataDir, ".font", "font references");
  // Has to follow every check that calls image(), or the count would be too low.
  c.checked(format("{} images", c.images()));
  GameConfigDataBase::ClearCache();
  return result;
}

int runCheckData(const std::filesystem::path& dataDir, std::ostream& out, std::ostream& err) {
  // Exit code 2 means the check could not start, which keeps it apart from 1, where it ran and
  // found problems. Only this message goes to `err`; the findings themselves go to `out`.
  if (!std::filesystem::is_directory(dataDir)) {
    err << "check-data: '" << dataDir.string() << "' is not a folder\n";
    return 2;
  }
  DataCheckResult result = checkData(dataDir);
  for (const DataProblem& p : result.problems) out << p.where << ": " << p.what << '\n';
  std::string summary;
  // The separator goes in front of each part except the first, so "a" and "b" give "a, b" with
  // nothing to trim at the end.
  for (const std::string& part : result.checked) summary += (summary.empty() ? "" : ", ") + part;
  if (result.problems.empty()) {
    out << "check-data: " << dataDir.string() << " is fine (" << summary << ")\n";
    return 0;
  }
  out << "check-data: " << result.problems.size() << (result.problems.size() == 1 ? " problem" : " problems")
      << " in " << dataDir.string() << " (" << summary << ")\n";
  return 1;
}

}  // namespace rr::app
