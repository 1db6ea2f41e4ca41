// The shell's checks of the data: the tables and their rules, the localised images, the sound clips and
// the level templates. Registered with the shell's component types.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/data_checks.hpp"
#include "shell/config/game_config_data_base.hpp"

void registerShellDataChecks();

// The rows of table `name` ("Excels/<name>.csv"); a table that cannot be read is one problem and gives no
// rows.
template <class Row>
std::vector<std::shared_ptr<Row>> checkedTableRows(rr::DataCheckReport& r, const std::string& name,
                                                   bool* failed = nullptr) {
  try {
    return GameConfigDataBase::GetConfigDatas<Row>();
  } catch (const std::exception& e) {
    r.problem("Excels/" + name + ".csv", e.what());
    if (failed) *failed = true;
    return {};
  }
}
