// Ball icons by table row.
#include "screens/ball_icon.hpp"

BallRows ReadBallConfig() { return GameConfigDataBase::GetConfigDatas<balls>(); }

std::string BallIconPath(const BallRows& rows, int index) {
  // Checked before the row is read, since operator[] of a vector checks nothing: with 5 rows, 0 to
  // 4 pass while -1 and 5 throw.
  if (index < 0 || index >= static_cast<int>(rows.size()))
    throw ConfigDataError("ball index " + std::to_string(index) + " is not a row of the balls table (" +
                          std::to_string(rows.size()) + " rows)");
  return BallIconPath(rows[index]->name);
}

std::string BallIconPath(const std::string& ballName) { return kBallIconFolder + ballName; }
