#pragma once
// A linear gain ramp, advanced by the frame loop's elapsed time.
#include <algorithm>

namespace audio {

class LinearFade {
 public:
  // Starts a ramp from `from` to `to` over `seconds` (at once when seconds <= 0).
  void start(double from, double to, double seconds) {
    from_ = from;
    to_ = to;
    length_ = seconds;
    elapsed_ = 0;
    active_ = seconds > 0;
    if (!active_) from_ = to_;
  }
  void advance(double seconds) {
    if (!active_ || !(seconds > 0)) return;
    elapsed_ += seconds;
    if (elapsed_ >= length_) active_ = false;
  }
  double gain() const {
    if (!active_) return to_;
    return from_ + (to_ - from_) * std::clamp(elapsed_ / length_, 0.0, 1.0);
  }
  bool active() const { return active_; }
  double target() const { return to_; }

 private:
  double from_ = 1, to_ = 1, length_ = 0, elapsed_ = 0;
  bool active_ = false;
};

}  // namespace audio
