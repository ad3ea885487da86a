#version 300 es
// Colour saturation: 1 leaves the picture as it is, 0 makes it grey, 2
// doubles the distance of every colour from its grey.
precision highp float;
uniform sampler2D source;
uniform vec2 resolution;
uniform float saturation;
in vec2 uv;
out vec4 fragColor;

void main() {
  vec4 c = texture(source, uv);
  if (c.a <= 0.0) {
    fragColor = vec4(0.0);
    return;
  }
  vec3 colour = c.rgb / c.a;  // work on straight colour
  float grey = dot(colour, vec3(0.299, 0.587, 0.114));
  colour = clamp(mix(vec3(grey), colour, saturation), 0.0, 1.0);
  fragColor = vec4(colour * c.a, c.a);
}
