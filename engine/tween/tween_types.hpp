// Small option enumerations shared by tweens, sequences and the tween system.
#pragma once
#include <cstdint>

namespace rr {

// How a tween with several loops starts its next loop: from the start again, or played backwards.
enum class LoopType : std::uint8_t { Restart, Yoyo };

// The frame phase a tween advances in: each frame's update, or each fixed (physics) step.
enum class UpdateType : std::uint8_t { Normal, Fixed };

// How a rotation to Euler angles travels: each axis the shortest way, or through the full difference
// (so that 3600 degrees are ten turns).
enum class RotateMode : std::uint8_t { Fast, FastBeyond360 };

}  // namespace rr
