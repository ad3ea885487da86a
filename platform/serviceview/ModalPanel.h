#pragma once
// A centred rounded panel over a dimmed stage. The dimming takes the pointer,
// so nothing under a panel is pressed through it.
#include <memory>

#include "rt/DisplayObject.h"
#include "serviceview/Kit.h"

namespace serviceview {

// Adds the dimming and the panel's plate (with its shadow, drawn once) to
// `view`, and returns the panel's content container: `panelW` x `panelH` of
// its own pixels, scaled by `scale` and centred on the stage.
std::shared_ptr<rt::DisplayObjectContainer> addModalPanel(Kit& kit, rt::DisplayObjectContainer& view, double stageW,
                                                          double stageH, double panelW, double panelH, double scale);

}  // namespace serviceview
