/*
 * Splits packed colours into float channels and makes textures, going through GLState so that its
 * record of bindings matches what GL has bound.
 */
#include "gfx/GLHelpers.h"

#include "gfx/GL.h"
#include "gfx/GLState.h"

namespace gfx {

void colorOf(ARGB c, float (&mul)[4]) {
  const Color k = Color::fromARGB(c);
  mul[0] = k.r;
  mul[1] = k.g;
  mul[2] = k.b;
  mul[3] = k.a;
}

unsigned makeTexture(GLState& gl, int w, int h, const void* premultipliedRgba, bool smooth) {
  unsigned id = 0;
  gl(glGenTextures, 1, &id);
  gl.forgetTexture(id);  // the name may be a deleted texture's
  // The texture stays bound to unit 0 on return; the upload and parameter calls below act on that
  // binding.
  gl.bindTexture(0, id);
  gl(glPixelStorei, GL_UNPACK_ALIGNMENT, 1);
  gl.texImage2D(w, h, premultipliedRgba);
  const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
  gl(glTexParameteri, GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  gl(glTexParameteri, GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  gl(glTexParameteri, GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl(glTexParameteri, GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return id;
}

}  // namespace gfx
