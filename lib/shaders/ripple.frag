#version 300 es
// Circular ripples spreading from `center` (pixels): `amplitude` pixels of
// displacement, `wavelength` pixels between crests, `phase` in radians (animate
// it to move the waves), fading out by `radius` pixels (0 = no fade).
precision highp float;
uniform sampler2D source;
uniform vec2 resolution;
uniform vec2 center;
uniform float amplitude;
uniform float wavelength;
uniform float phase;
uniform float radius;
in vec2 uv;
out vec4 fragColor;

void main() {
  vec2 p = uv * resolution;
  vec2 d = p - center;
  float dist = length(d);
  float fade = radius > 0.0 ? clamp(1.0 - dist / radius, 0.0, 1.0) : 1.0;
  float wave = sin(dist / max(wavelength, 1.0) * 6.2831853 - phase) * amplitude * fade;
  vec2 dir = dist > 0.0 ? d / dist : vec2(0.0);
  fragColor = texture(source, (p + dir * wave) / resolution);
}
