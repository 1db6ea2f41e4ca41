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
inline constexpr const char* kNoResetIcon = "UGUI/UI_Images/Icon_Ball/NoReset";
