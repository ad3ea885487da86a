#pragma once
// The notices the game object raises between frames (resize, full screen,
// activation) are signals without arguments, and their handles are the
// platform's one subscription handle (core/Signal.h has the rules).
#include "core/Signal.h"

namespace fw {

using Subscription = core::Subscription;
using Notice = core::Signal<>;

}  // namespace fw
