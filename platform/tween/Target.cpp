/*
 * Builds the getter and setter pairs through which a tween drives a whole-number display or a bare
 * double.
 */
#include "tween/Target.h"

#include <cmath>

namespace tween {

Property wholeNumber(std::string name, std::function<double()> get, std::function<void(long long)> show) {
  // Floor rounds towards minus infinity: 2.9 shows 2, -0.5 shows -1.
  return Property{std::move(name), std::move(get),
                  [show = std::move(show)](double value) { show(static_cast<long long>(std::floor(value))); }};
}

Property number(std::string name, double& value) {
  double* slot = &value;
  return Property{std::move(name), [slot] { return *slot; }, [slot](double v) { *slot = v; }};
}

}  // namespace tween
