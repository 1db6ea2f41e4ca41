// The ball pictures of the screens: "UGUI/UI_Images/Icon_Ball/<name of the balls row>".
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "shell/config/config_rows.hpp"

using BallRows = std::vector<std::shared_ptr<balls>>;

// The ball table, in row order.
BallRows ReadBallConfig();
// The icon path of row `index`; throws ConfigDataError naming the index when the table has no such row.
std::string BallIconPath(const BallRows& rows, int index);
// The icon of the ball of that name.
std::string BallIconPath(const std::string& ballName);
inline constexpr const char* kBallIconFolder = "UGUI/UI_Images/Icon_Ball/";
inline constexpr const char* kNoResetIcon = "UGUI/UI_Images/Icon_Ball/NoReset";
