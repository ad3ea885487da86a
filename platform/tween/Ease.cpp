#include "tween/Ease.h"

#include <tweeny/easing.h>

namespace tween {

// Every curve is evaluated on 0 -> 1 and the manager scales the fraction in
// double precision, which sidesteps tweeny's bounce-in (only right for a start
// of 0) and keeps start and end values exact. tweeny takes the position as a
// float, so a curved fraction is good to about 1e-7: on the game's colour
// tween (0xFFFCFF00 -> 0xFFFF0000) that is a hundredth of a unit. Linear needs
// no curve and stays in double.
double easedFraction(Ease ease, double t) {
  if (!(t > 0)) return 0;
  if (t >= 1) return 1;
  using E = tweeny::easing;
  const float p = static_cast<float>(t);
  switch (ease) {
    case Ease::Linear: return t;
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
