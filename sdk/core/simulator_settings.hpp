// How the simulated Java side behaves, from the deployment settings.
#pragma once
#include <optional>

#include "sdk/core/host_simulator.hpp"
#include "sdk/core/orvo_settings.hpp"

namespace OrvoAdComponent {

// "success" answers code 1; "failure", "closed" and "nofill" answer codes 0, 2 and 3 with their reason;
// each after the setting's delay.
HostSimulator::VideoOutcome simulatedVideoOutcome(const OrvoSettings& settings);

// The banner height it reports; none when the setting is empty.
std::optional<float> simulatedBannerHeight(const OrvoSettings& settings);

}  // namespace OrvoAdComponent
