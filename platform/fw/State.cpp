/*
 * Gives every new state a named display container of its own.
 */
#include "fw/State.h"

namespace fw {
State::State() : clipLayer_(std::make_shared<rt::DisplayObjectContainer>()) { clipLayer_->name = "clipLayer"; }
}  // namespace fw
