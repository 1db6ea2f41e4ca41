// Where every random generator of the program takes its seed: one master seed per run, from which
// each generator's seed follows in the order they are asked for. A recording keeps the master seed,
// and a replay that sets it again gets the same seeds in the same order.
#pragma once
#include <cstdint>

namespace rr {

// The next generator's seed (the master seed is drawn from the system on first use).
std::uint32_t randomSeed();
// The run's master seed.
std::uint64_t randomMasterSeed();
// Starts the seeds again from `master` (a replay, a test).
void setRandomMasterSeed(std::uint64_t master);

}  // namespace rr
