// Where the shop's previous and next buttons go. On the balls tab row 11 is stepped over both ways
// (next from 10 lands on 12, previous from 12 on 10); previous from row 0 goes to the last row and next
// from the last row to row 0 on both tabs. With twelve balls row 11 is the last one, so next from 10
// wraps to 0.
#pragma once

// `rowCount` is the open tab's table size (at least 1).
int ShopNextIndex(int position, int rowCount, bool ballsTab);
int ShopLastIndex(int position, int rowCount, bool ballsTab);
