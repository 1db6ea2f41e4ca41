/*
 * Builds template names and paths from the bare level number: level 3 gives "Level3" and
 * "Prefabs/Level/Level3".
 */
#include "shell/resources/level_catalog.hpp"

#include "shell/common/common.hpp"
#include "shell/resources/ab_page_mgr.hpp"

int LevelCatalog::LevelCount() { return Common::Instance().maxLevelNum; }

std::string LevelCatalog::TemplateName(int level) { return "Level" + std::to_string(level); }

std::string LevelCatalog::TemplatePath(int level) {
  return ABPageMgr::PageFolder("level") + TemplateName(level);
}
