// Registers the shell's scene components that templates may name ("DebugMgr", "MotionMgr").
#pragma once

void registerShellTypes();
