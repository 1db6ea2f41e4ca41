// The simulated Java side's behaviour from the settings.
#include "sdk/core/simulator_settings.hpp"

#include <string>

#include "engine/text/number_text.hpp"

namespace OrvoAdComponent {

HostSimulator::VideoOutcome simulatedVideoOutcome(const OrvoSettings& settings) {
  HostSimulator::VideoOutcome outcome;
  const std::string& kind = settings.simulatorVideo;
  if (kind == "failure")
    outcome.code = 0, outcome.msg = "the video failed to play";
  else if (kind == "closed")
    outcome.code = 2, outcome.msg = "closed before the end";
  else if (kind == "nofill")
    outcome.code = 3, outcome.msg = "no fill";
  // The setting's check let only numbers of seconds through.
  outcome.delaySeconds = rr::text::parseFloat(settings.simulatorVideoDelay).value_or(1.0f);
  return outcome;
}

std::optional<float> simulatedBannerHeight(const OrvoSettings& settings) {
  // The setting's check let only numbers (or nothing) through.
  return rr::text::parseFloat(settings.simulatorBannerHeight);
}

}  // namespace OrvoAdComponent
