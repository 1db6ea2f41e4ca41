// The SDK's wall clock: Unix milliseconds in UTC, replaceable so that time rules can be driven by hand.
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
