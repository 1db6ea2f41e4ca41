// The level catalogue: the count follows the session's level count, paths follow the level page.
#include "shell/resources/level_catalog.hpp"

#include <gtest/gtest.h>

#include "shell/common/common.hpp"

TEST(LevelCatalogTest, CountsAndPathsOfTheDesignedLevels) {
  Common::ResetState();
  EXPECT_EQ(LevelCatalog::LevelCount(), 50);
  EXPECT_EQ(LevelCatalog::TemplateCount(), 51) << "the piece chained after the last level ships too";
  EXPECT_EQ(LevelCatalog::TemplateName(7), "Level7");
  EXPECT_EQ(LevelCatalog::TemplatePath(51), "Prefabs/Level/Level51");
  Common::Instance().maxLevelNum = 3;
  EXPECT_EQ(LevelCatalog::TemplateCount(), 4);
  Common::ResetState();
}
