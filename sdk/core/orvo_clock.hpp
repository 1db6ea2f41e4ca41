// The SDK's clock: Unix milliseconds in UTC, replaceable so that time rules can be driven by hand. In runs
// whose engine clock follows the frames (headless runs) it follows that clock from a whole second near the
// engine's start; in windowed runs it is the wall clock.
#pragma once
#include <cstdint>
#include <functional>

namespace OrvoAdComponent {

class OrvoClock {
 public:
  // Milliseconds since 1970-01-01 00:00:00 UTC.
  static std::int64_t nowMilliseconds();
  // Replaces the system clock (QA scripts and tests); an empty function restores it.
  static void setSource(std::function<std::int64_t()> source);
};

}  // namespace OrvoAdComponent
