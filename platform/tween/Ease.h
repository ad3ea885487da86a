#pragma once
// The easing curves a tween can run with. The curves themselves are tweeny's;
// this module only names the ones the game uses.

namespace tween {

enum class Ease {
  Linear,
  QuadIn,
  QuadOut,  // the curve of a tween that names none
  QuadInOut,
  StrongIn,  // fifth power of the elapsed fraction
  ElasticIn,
  ElasticOut,
  ElasticInOut,
  BounceIn,
  BounceOut,
};

// The eased fraction for an elapsed fraction t of one cycle: 0 at t <= 0 and
// exactly 1 at t >= 1; elastic and bounce curves overshoot or dip in between.
// Elastic curves use tweeny's defaults: amplitude 1 (the change), period 0.3,
// and 0.45 for in-out.
double easedFraction(Ease ease, double t);

}  // namespace tween
