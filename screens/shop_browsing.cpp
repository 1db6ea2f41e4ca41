// The shop's browsing steps.
#include "screens/shop_browsing.hpp"

namespace {
constexpr int kSteppedOverBall = 11;
}

int ShopNextIndex(int position, int rowCount, bool ballsTab) {
  // Moving onto the skipped row first lets the ordinary step finish the job: with 20 rows, 10
  // becomes 11 and then 12.
  if (ballsTab && position == kSteppedOverBall - 1) position = kSteppedOverBall;
  return position >= rowCount - 1 ? 0 : position + 1;
}

int ShopLastIndex(int position, int rowCount, bool ballsTab) {
  if (ballsTab && position == kSteppedOverBall + 1) position = kSteppedOverBall;
  // Becomes one past the end, so the step below gives the last row: 19 of 20.
  if (position <= 0) position = rowCount;
  return position - 1;
}
