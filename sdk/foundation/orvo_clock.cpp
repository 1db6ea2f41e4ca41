// System clock (UTC by definition of the Unix epoch) with an optional replacement.
#include "sdk/foundation/orvo_clock.hpp"

#include <chrono>

namespace OrvoAdComponent {
namespace {
std::function<std::int64_t()>& source() {
  static std::function<std::int64_t()> s;
  return s;
}
}  // namespace

std::int64_t OrvoClock::nowMilliseconds() {
  if (source()) return source()();
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void OrvoClock::setSource(std::function<std::int64_t()> s) { source() = std::move(s); }

}  // namespace OrvoAdComponent
