// Registers the screen controllers by class name ("UI_Main_Ctrl"), which UIMgr adds by name.
#pragma once

void registerScreensTypes();
