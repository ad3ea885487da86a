#pragma once
// The one place that picks the GL headers: libepoxy natively, emscripten's
// GLES 3 headers (WebGL2) in the browser. Only ES 3.0 calls are used.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace gfx {
// GL calls made with no current context (e.g. a texture released after its
// window closed) must be skipped, not sent to a dead context.
bool hasCurrentContext();
}  // namespace gfx
