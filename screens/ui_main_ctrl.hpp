// The main menu "UI_Main". For now it runs only the base creation step (the path index of its
// nodes); its counters, buttons, start area and start-up join here with the menu's own behaviour.
#pragma once
#include "shell/ui/ui_ctrl.hpp"

class UI_Main_Ctrl : public UI_ctrl {};
