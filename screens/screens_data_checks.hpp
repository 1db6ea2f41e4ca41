// The screens' checks of the data: their templates, the pictures they load by a fixed path and the ball
// icons. Registered with the screens' component types.
#pragma once

void registerScreensDataChecks();
