// A frame-rate readout in the lower left corner of the screen, measured over half-second windows of
// real time.
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace rr {
class Text;
}

class show_fps : public rr::Component {
 public:
  float time_delta = 0.5f;  // measuring window in seconds of real time
  float prev_time = 0;
  float fps = 0;
  std::int32_t i_frames = 0;

  void start() override;
  void update() override;
  // "FPS:" and the last measured rate with two decimals.
  std::string label() const;

 private:
  rr::Ref<rr::Text> text_;
};
