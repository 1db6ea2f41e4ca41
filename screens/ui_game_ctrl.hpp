// The in-game screen "UI_Game". For now it runs only the base creation step (the path index of its
// nodes); its progress bar, counters and pause button join here with the HUD's own behaviour.
#pragma once
#include "shell/ui/ui_ctrl.hpp"

class UI_Game_Ctrl : public UI_ctrl {};
