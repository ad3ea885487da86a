// The bottom module reaching one above it.
#include "core/Geometry.h"
#include "gfx/Renderer.h"
