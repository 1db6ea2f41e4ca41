// Registers the playing scene's component classes for templates and add-by-name.
#pragma once

void registerGameplayTypes();
