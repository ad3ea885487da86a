#include "audio/Limiter.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace audio {

namespace {
constexpr double kMakeUp = 1 / Limiter::kHeadroom;

std::int16_t toSample(double v) { return std::int16_t(std::lround(std::clamp(v, -32768.0, 32767.0))); }

void headroomEffect(int, void* stream, int bytes, void*) {
  auto* s = static_cast<std::int16_t*>(stream);
  for (int i = 0; i < bytes / 2; ++i) s[i] = toSample(s[i] * Limiter::kHeadroom);
}
}  // namespace

Limiter::Limiter(int rate) : releaseStep_(1 - std::exp(-1.0 / (kReleaseSeconds * std::max(rate, 1)))) {
  needed_.fill(1);
  held_.fill(1);
}

void Limiter::process(std::int16_t* frames, int count) {
  for (int i = 0; i < count; ++i) {
    std::int16_t* f = frames + 2 * i;
    const double peak = std::max(std::abs(double(f[0])), std::abs(double(f[1]))) * kMakeUp / 32768.0;
    head_ = (head_ + 1) % int(needed_.size());
    needed_[std::size_t(head_)] = peak > kCeiling ? kCeiling / peak : 1.0;
    // Hold the lowest gain any frame still in the delay line needs, let the
    // release creep back up from below it, then ramp (box average) over the
    // look-ahead: every gain the ramp averages is at most what the leaving
    // frame needs, so the leaving frame is never over the ceiling.
    const double hold = *std::min_element(needed_.begin(), needed_.end());
    released_ = std::min(hold, released_ + (1 - released_) * releaseStep_);
    held_[std::size_t(slot_)] = released_;
    double sum = 0;
    for (double h : held_) sum += h;
    gain_ = sum / kLookAhead;
    // Swap the new frame into the delay line and let the oldest one out.
    const std::size_t at = std::size_t(2 * slot_);
    const double l = delay_[at] * kMakeUp * gain_, r = delay_[at + 1] * kMakeUp * gain_;
    delay_[at] = f[0];
    delay_[at + 1] = f[1];
    f[0] = toSample(l);
    f[1] = toSample(r);
    slot_ = (slot_ + 1) % kLookAhead;
  }
}

void attachHeadroom(int channel) {
  // Exactly one copy, whether or not the mixer kept it from the last play.
  Mix_UnregisterEffect(channel, headroomEffect);
  Mix_RegisterEffect(channel, headroomEffect, nullptr, nullptr);
}

}  // namespace audio
