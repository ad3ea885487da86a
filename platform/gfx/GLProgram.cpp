#include "gfx/GLProgram.h"

#include <vector>

#include "core/Log.h"
#include "gfx/GL.h"

namespace gfx {

const char* const kPassVertexShader = R"(#version 300 es
layout(location = 0) in vec2 corner;
uniform float passFlipY;  // -1 on the window, whose GL rows run bottom-up
out vec2 uv;
void main() {
  uv = corner;
  gl_Position = vec4(corner.x * 2.0 - 1.0, (corner.y * 2.0 - 1.0) * passFlipY, 0.0, 1.0);
}
)";

namespace {
std::string infoLog(unsigned obj, bool isProgram) {
  GLint len = 0;
  if (isProgram) glGetProgramiv(obj, GL_INFO_LOG_LENGTH, &len);
  else glGetShaderiv(obj, GL_INFO_LOG_LENGTH, &len);
  std::vector<char> buf(std::size_t(len > 1 ? len : 1));
  if (isProgram) glGetProgramInfoLog(obj, GLsizei(buf.size()), nullptr, buf.data());
  else glGetShaderInfoLog(obj, GLsizei(buf.size()), nullptr, buf.data());
  return std::string(buf.data());
}

unsigned compile(GLenum type, const std::string& src, const std::string& label) {
  const unsigned s = glCreateShader(type);
  const char* text = src.c_str();
  glShaderSource(s, 1, &text, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    core::trace("gfx: shader '" + label + "' does not compile: " + infoLog(s, false));
    glDeleteShader(s);
    return 0;
  }
  return s;
}
}  // namespace

GLProgram::GLProgram(const std::string& vertexSrc, const std::string& fragmentSrc, const std::string& label) {
  const unsigned vs = compile(GL_VERTEX_SHADER, vertexSrc, label + " (vertex)");
  const unsigned fs = compile(GL_FRAGMENT_SHADER, fragmentSrc, label);
  if (vs && fs) {
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
      core::trace("gfx: shader '" + label + "' does not link: " + infoLog(id_, true));
      glDeleteProgram(id_);
      id_ = 0;
    }
  }
  if (vs) glDeleteShader(vs);
  if (fs) glDeleteShader(fs);
}

GLProgram::~GLProgram() {
  if (id_ && hasCurrentContext()) glDeleteProgram(id_);
}

GLProgram& GLProgram::operator=(GLProgram&& o) noexcept {
  if (this != &o) {
    if (id_ && hasCurrentContext()) glDeleteProgram(id_);
    id_ = o.id_;
    o.id_ = 0;
  }
  return *this;
}

int GLProgram::uniform(const char* name) const { return id_ ? glGetUniformLocation(id_, name) : -1; }

GLShaderPass::GLShaderPass(const std::string& fragmentSrc, const std::string& label) {
  // No source (an unreadable file, already reported): a pass that does nothing.
  if (!fragmentSrc.empty()) program_ = GLProgram(kPassVertexShader, withVersionHeader(fragmentSrc), label);
}

void GLShaderPass::applyParameters() const {
  for (const auto& [name, v] : floats_) {
    if (const int loc = program_.uniform(name.c_str()); loc >= 0) glUniform1f(loc, v);
  }
  for (const auto& [name, v] : vec2s_) {
    if (const int loc = program_.uniform(name.c_str()); loc >= 0) glUniform2f(loc, float(v.x), float(v.y));
  }
}

std::string withVersionHeader(const std::string& src) {
  const auto start = src.find_first_not_of(" \t\r\n");
  if (start != std::string::npos && src.compare(start, 8, "#version") == 0) return src;
  return "#version 300 es\nprecision highp float;\n" + src;
}

}  // namespace gfx
