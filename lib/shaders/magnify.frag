#version 300 es
// A round magnifying glass of `radius` pixels at `center` (pixels), enlarging
// by `magnification` (1 = none), with a soft one-pixel rim.
precision highp float;
uniform sampler2D source;
uniform vec2 resolution;
uniform vec2 center;
uniform float radius;
uniform float magnification;
in vec2 uv;
out vec4 fragColor;

void main() {
  vec2 p = uv * resolution;
  vec2 d = p - center;
  float dist = length(d);
  float inside = clamp(radius - dist + 0.5, 0.0, 1.0);
  vec2 lensed = center + d / max(magnification, 0.001);
  fragColor = mix(texture(source, uv), texture(source, lensed / resolution), inside);
}
