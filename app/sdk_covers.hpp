// The SDK views that cover the screen (a simulated interstitial): a player closes them before anything
// under them can be tapped. The bot and the QA line "dismiss ads" both ask here.
#pragma once
#include <string>

namespace rr::app {

// The path of the close button of the SDK view covering the screen, or "" when none is up. The button
// may not be showing yet (an interstitial shows it after a delay).
std::string sdkCoverClosePath();

// The path of the simulated banner's close button when the banner is what the pointer meets at (x, y)
// (a player closes the banner to reach a button under it), else "".
std::string sdkBannerClosePathAt(float x, float y);

}  // namespace rr::app
