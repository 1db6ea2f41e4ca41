// Developer shortcuts (the space bar puts the ball on the goal). Off unless the program was started
// with --dev, so a player can never hit them.
#pragma once

struct DevKeys {
  static inline bool enabled = false;
};
