// Where the tables' text comes from: the text asset "Excels/<name>" of the running engine.
#include "engine/assets/resources.hpp"
#include "engine/log/format.hpp"
#include "shell/config/game_config_data_base.hpp"

std::string GameConfigDataBase::LoadTableText(const std::string& fileName) {
  const std::string path = "Excels/" + fileName;
  std::shared_ptr<rr::TextAsset> asset = rr::loadResource<rr::TextAsset>(path);
  if (!asset)
    throw ConfigDataError(
        rr::format("config table \"{}\" not found: no such text asset below the data folder \"{}\"", path,
                   rr::currentResources().dataRoot().string()));
  // Spreadsheet programs often save UTF-8 with a byte-order mark, which would spoil the first column name.
  std::string_view text = asset->text;
  constexpr std::string_view kBom = "\xEF\xBB\xBF";
  if (text.starts_with(kBom)) text.remove_prefix(kBom.size());
  return std::string(text);
}
