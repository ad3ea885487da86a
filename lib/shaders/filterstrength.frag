#version 300 es
// Glow and shadow masks: multiplies the coverage by `strength` (clamped to
// opaque) and then by `alpha`, keeping the colour. Colours are premultiplied.
precision highp float;
uniform sampler2D source;
uniform vec2 resolution;
uniform float strength;
uniform float alpha;
in vec2 uv;
out vec4 fragColor;

void main() {
  vec4 c = texture(source, uv);
  float a = min(c.a * strength, 1.0);
  vec3 colour = c.a > 0.0 ? c.rgb / c.a : vec3(0.0);
  fragColor = vec4(colour * a, a) * alpha;
}
