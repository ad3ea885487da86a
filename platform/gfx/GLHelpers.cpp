#include "gfx/GLHelpers.h"

#include "gfx/GL.h"

namespace gfx {

void setBlend(Blend b) {
  glEnable(GL_BLEND);
  switch (b) {
    case Blend::Normal:
      glBlendEquation(GL_FUNC_ADD);
      glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      break;
    case Blend::Multiply:
      // src*dst + dst*(1-srcA): white leaves the background, black blackens
      // it, partial alpha mixes towards the product. Alpha stays the
      // destination's (srcA*dstA + dstA*(1-srcA)), so multiplying over a
      // transparent pixel draws nothing.
      glBlendEquation(GL_FUNC_ADD);
      glBlendFunc(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA);
      break;
    case Blend::Add:
      glBlendEquation(GL_FUNC_ADD);
      glBlendFunc(GL_ONE, GL_ONE);
      break;
    case Blend::Subtract:
      // dst - src on colour; the destination keeps its alpha (a darkening
      // overlay must not make the canvas see-through).
      glBlendEquationSeparate(GL_FUNC_REVERSE_SUBTRACT, GL_FUNC_ADD);
      glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
      break;
  }
}

void colorOf(ARGB c, float (&mul)[4]) {
  const Color k = Color::fromARGB(c);
  mul[0] = k.r;
  mul[1] = k.g;
  mul[2] = k.b;
  mul[3] = k.a;
}

unsigned makeTexture(int w, int h, const void* premultipliedRgba, bool smooth) {
  unsigned id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, premultipliedRgba);
  const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return id;
}

}  // namespace gfx
