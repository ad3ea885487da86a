// A module including itself, the modules it links and outside libraries.
#include <box2d/box2d.h>

#include "core/Geometry.h"
#include "gfx/Renderer.h"
#include "rt/DisplayObject.h"
