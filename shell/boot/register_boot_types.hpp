// Registers the boot's scene components by class name ("GameLanch", "configsstart", "Myscripts").
#pragma once

void registerBootTypes();
