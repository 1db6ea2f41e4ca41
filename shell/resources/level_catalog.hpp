// The designed levels: how many there are and which template holds each level's piece. The one place
// the play, the save record's repair and the data check ask.
#pragma once
#include <string>

class LevelCatalog {
 public:
  // The designed levels (Common::maxLevelNum); past the last one the play replays earlier pieces, and
  // the piece chained after the last is level LevelCount() + 1, so LevelCount() + 1 templates ship.
  static int LevelCount();
  static int TemplateCount() { return LevelCount() + 1; }
  // "Level<n>", the name below the "level" page of ABPageMgr.
  static std::string TemplateName(int level);
  // The resource path of that template ("Prefabs/Level/Level<n>").
  static std::string TemplatePath(int level);
};
