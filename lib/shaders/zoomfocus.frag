#version 300 es
// Zoom blur towards a focus: inside `focalSize` pixels of `center` (pixels)
// the picture stays sharp; outside, it is smeared along the line to the
// centre by `amount` (0 = none, 1 = all the way) and darkened by `vignette`
// (0..1). `edgeHardness` 1 makes a hard focal edge, smaller values soften it.
precision highp float;
uniform sampler2D source;
uniform vec2 resolution;
uniform vec2 center;
uniform float amount;
uniform float focalSize;
uniform float vignette;
uniform float edgeHardness;
in vec2 uv;
out vec4 fragColor;

void main() {
  vec2 p = uv * resolution;
  vec2 toCentre = center - p;
  float dist = length(toCentre);
  float soft = max(1.0 - clamp(edgeHardness, 0.0, 1.0), 0.001) * max(focalSize, 1.0);
  float outside = clamp((dist - focalSize) / soft, 0.0, 1.0);
  float strength = clamp(amount, 0.0, 1.0) * outside;
  vec4 sum = vec4(0.0);
  const int taps = 16;
  for (int i = 0; i < taps; ++i) {
    float t = float(i) / float(taps - 1);
    sum += texture(source, (p + toCentre * strength * t * 0.25) / resolution);
  }
  vec4 c = sum / float(taps);
  float maxDist = length(resolution) * 0.5;
  float dark = 1.0 - clamp(vignette, 0.0, 1.0) * outside * clamp(dist / maxDist, 0.0, 1.0);
  fragColor = vec4(c.rgb * dark, c.a);
}
