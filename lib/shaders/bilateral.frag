#version 300 es
// Edge-keeping blur with a brightness lift ("bloom"). `blur` is the radius in
// pixels (0: no blur at all, only the lift); neighbours count less the more
// their colour differs, so edges stay sharp. `brightness` multiplies the colour.
precision highp float;
uniform sampler2D source;
uniform vec2 resolution;
uniform float blur;
uniform float brightness;
in vec2 uv;
out vec4 fragColor;

void main() {
  vec4 centre = texture(source, uv);
  vec4 sum = centre;
  float total = 1.0;
  int reach = int(ceil(clamp(blur, 0.0, 8.0)));
  if (reach > 0) {
    float spatial = 2.0 * blur * blur;
    for (int dy = -reach; dy <= reach; ++dy) {
      for (int dx = -reach; dx <= reach; ++dx) {
        if (dx == 0 && dy == 0) continue;
        vec2 d = vec2(float(dx), float(dy));
        vec4 s = texture(source, uv + d / resolution);
        vec4 diff = s - centre;
        float w = exp(-dot(d, d) / spatial) * exp(-dot(diff, diff) * 12.0);
        sum += s * w;
        total += w;
      }
    }
  }
  vec4 c = sum / total;
  vec3 colour = c.a > 0.0 ? c.rgb / c.a : vec3(0.0);
  colour = clamp(colour * brightness, 0.0, 1.0);
  fragColor = vec4(colour * c.a, c.a);
}
