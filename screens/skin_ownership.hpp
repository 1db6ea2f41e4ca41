// The balls and skies the player owns and has chosen, as the save record keeps them: what the shop and
// the skin-trial offer read and the one way they store an unlock.
#pragma once
#include <cstddef>
#include <vector>

enum class SkinKind { Ball, Sky };

// Owned flags of the ball or sky table, one per row: rows past the end of the stored list count as
// not owned.
std::vector<bool> OwnedSkins(SkinKind kind, std::size_t rowCount);

// The saved choice of the kind (`ballIndex` or `skyboxIndex`).
int SelectedSkin(SkinKind kind);

// Unlocks row `index`: debits `price` coins (0 for a video unlock), marks it owned in `owned` and in the
// save record's lock list and, when `select`, makes it the saved choice; everything in one write of the
// record, before the caller shows or plays anything. False, and nothing changes, when the coins do not
// reach the price or the row is outside `owned`.
bool StoreSkinUnlock(SkinKind kind, int index, int price, bool select, std::vector<bool>& owned);
