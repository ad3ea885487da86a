#include "fw/Animation.h"

#include <cmath>

namespace fw {

void AnimationPlayer::add(Animation a) {
  const std::string name = a.name;
  if (Animation* old = find(name)) {
    *old = std::move(a);  // redefining keeps pointers handed out before valid
    return;
  }
  // Pointers into the vector must survive later additions.
  const std::string playing = current_ ? current_->name : std::string();
  anims_.push_back(std::move(a));
  if (!playing.empty()) current_ = find(playing);
}

Animation* AnimationPlayer::find(const std::string& name) {
  for (auto& a : anims_)
    if (a.name == name) return &a;
  return nullptr;
}

void AnimationPlayer::play(const std::string& name, bool force) {
  Animation* a = find(name);
  if (!a || a->frames.empty()) return;
  if (!force && current_ == a && !finished_) return;
  current_ = a;
  entry_ = 0;
  timer_ = 0;
  finished_ = false;
}

void AnimationPlayer::halt() {
  current_ = nullptr;
  finished_ = false;
}

int AnimationPlayer::frame() const {
  if (!current_ || current_->frames.empty()) return -1;
  return current_->frames[size_t(entry_) % current_->frames.size()];
}

int AnimationPlayer::advance(double elapsed) {
  if (!current_ || current_->frames.empty()) return -1;
  if (finished_) return frame();
  const int n = int(current_->frames.size());
  const double delay = current_->delay;
  long steps = 0;
  if (!(delay > 0)) {
    steps = 1;  // zero or NaN: one entry per update
  } else if (std::isfinite(delay)) {
    timer_ += elapsed;
    if (timer_ >= delay) {
      const double s = std::floor(timer_ / delay);
      timer_ -= s * delay;
      // Whole loops change nothing, so a long hitch costs at most one lap.
      steps = current_->loop ? long(std::fmod(s, double(n))) : long(std::min(s, double(n)));
    }
  }
  for (long i = 0; i < steps; ++i) {
    if (entry_ + 1 < n) {
      ++entry_;
    } else if (current_->loop) {
      entry_ = 0;
    } else {
      finished_ = true;
      break;
    }
  }
  return frame();
}

}  // namespace fw
