// Text formatting for the whole program (g++ 12 has no <format>): rr::format("{} of {}", a, b).
#pragma once
#include <fmt/format.h>
#include <fmt/ranges.h>

namespace rr {
using fmt::format;
}  // namespace rr
