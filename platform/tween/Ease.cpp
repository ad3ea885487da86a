#include "tween/Ease.h"

#include <tweeny/easing.h>

namespace tween {

// Every curve is evaluated on 0 -> 1 and the manager scales the fraction in
// double precision. That keeps large values (a colour as one number) exact
// where tweeny would round through float, and it sidesteps tweeny's bounce-in,
// which is only right for a start of 0.
double easedFraction(Ease ease, double t) {
  if (!(t > 0)) return 0;
  if (t >= 1) return 1;
  using E = tweeny::easing;
  const float p = static_cast<float>(t);
  switch (ease) {
    case Ease::Linear: return E::linear.run(p, 0.0, 1.0);
    case Ease::QuadIn: return E::quadraticIn.run(p, 0.0, 1.0);
    case Ease::QuadOut: return E::quadraticOut.run(p, 0.0, 1.0);
    case Ease::QuadInOut: return E::quadraticInOut.run(p, 0.0, 1.0);
    case Ease::StrongIn: return E::quinticIn.run(p, 0.0, 1.0);
    case Ease::ElasticIn: return E::elasticIn.run(p, 0.0, 1.0);
    case Ease::ElasticOut: return E::elasticOut.run(p, 0.0, 1.0);
    case Ease::ElasticInOut: return E::elasticInOut.run(p, 0.0, 1.0);
    case Ease::BounceIn: return E::bounceIn.run(p, 0.0, 1.0);
    case Ease::BounceOut: return E::bounceOut.run(p, 0.0, 1.0);
  }
  return t;
}

}  // namespace tween
