/*
 * Hashes the master value plus a running count and keeps the upper 32 bits, so a seed depends only
 * on the master and on how many were drawn before it.
 */
#include "engine/core/random_seed.hpp"

#include <random>

namespace rr {
namespace {

struct Seeds {
  bool set = false;
  std::uint64_t master = 0;
  std::uint64_t drawn = 0;
};

Seeds& seeds() {
  static Seeds s;
  if (!s.set) {
    std::random_device device;
    s.master = (static_cast<std::uint64_t>(device()) << 32) | device();
    s.set = true;
  }
  return s;
}

// SplitMix64: neighbouring inputs give unrelated outputs.
std::uint64_t mix(std::uint64_t z) {
  z += 0x9e3779b97f4a7c15ULL;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

}  // namespace

std::uint32_t randomSeed() {
  Seeds& s = seeds();
  return static_cast<std::uint32_t>(mix(s.master + s.drawn++) >> 32);
}

std::uint64_t randomMasterSeed() { return seeds().master; }

void setRandomMasterSeed(std::uint64_t master) {
  // Going through seeds() first raises set; without that, the next call would draw a system value
  // over this master.
  Seeds& s = seeds();
  s.master = master;
  s.drawn = 0;
}

}  // namespace rr
