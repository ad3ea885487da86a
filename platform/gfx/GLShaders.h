#pragma once
// GLSL ES 3.00 sources of the renderer's own programs.
#include <string>

namespace gfx {

inline constexpr const char* kBatchVertexShader = R"(#version 300 es
layout(location = 0) in vec2 pos;
layout(location = 1) in vec2 texCoord;
layout(location = 2) in vec4 mul;
layout(location = 3) in vec4 off;
layout(location = 4) in float slot;  // which of the batch's textures
uniform vec4 projection;  // scale xy, offset zw: target pixels to clip space
out vec2 vUv;
out vec4 vMul;
out vec4 vOff;
flat out int vSlot;
void main() {
  vUv = texCoord;
  vSlot = int(slot + 0.5);
  vMul = mul;
  vOff = off;
  gl_Position = vec4(pos * projection.xy + projection.zw, 0.0, 1.0);
}
)";

// Textures hold premultiplied colour; the colour transform works on straight
// colour, so it is undone, transformed and premultiplied again. A batch draws
// from up to `textures` textures (units 0..textures-1), picked per vertex, so
// sprites of a few sheets interleaved go in one draw. Samplers in an array can
// only be indexed by constants, hence the chain of tests; a software
// rasteriser runs every branch, so each batch uses the program with the
// fewest textures that holds it.
inline std::string batchFragmentShader(int textures) {
  std::string pick = "  vec4 p = texture(tex[0], vUv);\n";
  for (int i = 1; i < textures; ++i) {
    const std::string n = std::to_string(i);
    pick += "  if (vSlot == " + n + ") p = texture(tex[" + n + "], vUv);\n";
  }
  return R"(#version 300 es
precision mediump float;
uniform sampler2D tex[)" +
         std::to_string(textures) + R"(];
in vec2 vUv;
in vec4 vMul;
in vec4 vOff;
flat in int vSlot;
out vec4 fragColor;
void main() {
)" + pick +
         R"(  vec3 straight = p.a > 0.0 ? p.rgb / p.a : vec3(0.0);
  vec4 c = clamp(vec4(straight, p.a) * vMul + vOff, 0.0, 1.0);
  fragColor = vec4(c.rgb * c.a, c.a);
}
)";
}

// The antialiased rim of a vector fill: u carries the distance in pixels
// from the edge; a pixel centre on the edge is half covered.
inline constexpr const char* kFringeFragmentShader = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vMul;
out vec4 fragColor;
void main() {
  float coverage = clamp(0.5 - abs(vUv.x), 0.0, 1.0);
  if (coverage <= 0.0) discard;  // leaves the stencil free for a neighbouring edge
  fragColor = vec4(vMul.rgb * vMul.a, vMul.a) * coverage;
}
)";

// All four premultiplied channels times the factor keeps the straight colour.
// The result is truncated, not rounded: rounding would hold a channel of 1 at
// 1 for any factor above 0.5 (1 x 0.6 = 0.6 rounds to 1), so a fading trail
// would leave faint pixels forever; truncated, every pixel reaches 0.
inline constexpr const char* kAlphaScaleFragmentShader = R"(#version 300 es
precision highp float;
uniform sampler2D source;
uniform float factor;
in vec2 uv;
out vec4 fragColor;
void main() {
  vec4 p = texture(source, uv);
  fragColor = floor(p * 255.0 * factor + 0.001) / 255.0;
}
)";

}  // namespace gfx
