// Times the GL calls that can stall a frame (the software rasteriser compiles a program on the first
// draw with a new set of states; uploads copy whole pictures) and keeps those past a threshold, named,
// for the frame log.
#pragma once
#include <chrono>
#include <string>
#include <utility>
#include <vector>

namespace rr {

struct SlowCall {
  std::string what;
  double milliseconds = 0;
};

class SlowCalls {
 public:
  void enable(bool on) { on_ = on; }
  bool enabled() const { return on_; }
  // Runs `call`; when it took at least the threshold, keeps it under the name `label()` returns
  // (made only then, so that naming costs nothing on the usual path).
  template <class Call, class Label>
  void run(Call&& call, Label&& label) {
    if (!on_) {
      call();
      return;
    }
    const auto start = std::chrono::steady_clock::now();
    call();
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (ms >= kThresholdMs) kept_.push_back({label(), ms});
  }
  // The calls kept since the last take.
  std::vector<SlowCall> take() { return std::exchange(kept_, {}); }

  static constexpr double kThresholdMs = 2.0;

 private:
  bool on_ = false;
  std::vector<SlowCall> kept_;
};

}  // namespace rr
