#version 300 es
// One box-blur pass along `direction` ((1,0) across, (0,1) down) of width
// `size` pixels; the two outermost taps are weighted by how much of them the
// box covers, so fractional sizes blur smoothly. Colours are premultiplied.
precision highp float;
uniform sampler2D source;
uniform vec2 resolution;
uniform vec2 direction;
uniform float size;
in vec2 uv;
out vec4 fragColor;

void main() {
  float halfWidth = max(size, 1.0) * 0.5;
  int reach = int(ceil(halfWidth - 0.5));
  vec2 stepUv = direction / resolution;
  float centre = min(size, 1.0);
  vec4 sum = texture(source, uv) * centre;
  float total = centre;
  for (int i = 1; i <= reach && i <= 128; ++i) {
    float w = clamp(halfWidth - (float(i) - 0.5), 0.0, 1.0);
    sum += (texture(source, uv + stepUv * float(i)) + texture(source, uv - stepUv * float(i))) * w;
    total += 2.0 * w;
  }
  fragColor = sum / total;
}
