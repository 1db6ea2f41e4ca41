// Where a pick-up tip rises: in a column beside the course line (which runs up the middle of the
// playing view), below the HUD, smaller than a shop tip. Tips that are alive at once take lanes one
// below the other, the newest always lowest: all of them rise along the same curve, so an older tip
// is never caught up by a newer one and no two overlap.
#pragma once
#include <vector>

#include "engine/core/ref.hpp"
#include "engine/math/math.hpp"

namespace rr {
class GameObject;
}

class TipStack {
 public:
  static constexpr float kColumnX = 300;  // right of the ball, in canvas units of the 1080-wide reference
  static constexpr float kFirstY = 60;    // start of the first lane; the picture rises 500 x kScale above it
  static constexpr float kScale = 0.5f;
  static constexpr float kLaneStep = 90;  // a scaled tip picture (150 high) and a gap
  static constexpr int kLanes = 7;        // more tips at once than this reuse the lowest lane

  // Places a tip's root in the next lane and remembers it until it is gone.
  static void place(rr::GameObject* tip);
  // The lane a tip was given, or -1.
  static int laneOf(const rr::GameObject* tip);
  static rr::Vector2 lanePosition(int lane) { return {kColumnX, kFirstY - kLaneStep * lane}; }

 private:
  struct Live {
    rr::Ref<rr::GameObject> tip;
    int lane;
  };
  static std::vector<Live>& live();
};
