// The shell's process-wide state back to its initial values in one call.
#pragma once

// The session flags (Common), the save record in memory (GameLocalMgr) and the build switches
// (MyGamemanager) start over; their instances stay, so references to them stay valid.
void ResetShellState();
