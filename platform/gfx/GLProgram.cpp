/*
 * Builds GL programs from vertex and fragment source and sends shader passes' parameters to them.
 * The constructor compiles both stages and links them, asking for compile results only after a
 * failed link; id 0 then marks the failure, and uniform() answers -1 for it. Passes may share one
 * program, so applyParameters() relies on the shared record of the last pass and the known names
 * to undo what another pass left behind.
 */
#include "gfx/GLProgram.h"

#include <vector>

#include "core/Log.h"
#include "gfx/GL.h"
#include "gfx/GLState.h"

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
std::string infoLog(GLState& gl, unsigned obj, bool isProgram) {
  GLint len = 0;
  if (isProgram)
    gl(glGetProgramiv, obj, GL_INFO_LOG_LENGTH, &len);
  else
    gl(glGetShaderiv, obj, GL_INFO_LOG_LENGTH, &len);
  // A reported length of 0 still gets one zero byte, so the string below is terminated and comes
  // out empty.
  std::vector<char> buf(std::size_t(len > 1 ? len : 1));
  if (isProgram)
    gl(glGetProgramInfoLog, obj, GLsizei(buf.size()), nullptr, buf.data());
  else
    gl(glGetShaderInfoLog, obj, GLsizei(buf.size()), nullptr, buf.data());
  return std::string(buf.data());
}

unsigned compile(GLState& gl, GLenum type, const std::string& src) {
  const unsigned s = gl(glCreateShader, type);
  const char* text = src.c_str();
  gl(glShaderSource, s, 1, &text, nullptr);
  gl(glCompileShader, s);
  return s;
}

// Whether a shader compiled, reported if not. Asked only once a link failed:
// in a browser each status query waits for the GPU process.
bool compiled(GLState& gl, unsigned s, const std::string& label) {
  GLint ok = 0;
  gl(glGetShaderiv, s, GL_COMPILE_STATUS, &ok);
  if (!ok) core::trace("gfx: shader '" + label + "' does not compile: " + infoLog(gl, s, false));
  return ok;
}
}  // namespace

GLProgram::GLProgram(GLState& gl, const std::string& vertexSrc, const std::string& fragmentSrc,
                     const std::string& label) {
  ++gl.stats().programBuilds;
  const unsigned vs = compile(gl, GL_VERTEX_SHADER, vertexSrc);
  const unsigned fs = compile(gl, GL_FRAGMENT_SHADER, fragmentSrc);
  id_ = gl(glCreateProgram);
  gl(glAttachShader, id_, vs);
  gl(glAttachShader, id_, fs);
  gl(glLinkProgram, id_);
  GLint ok = 0;
  gl(glGetProgramiv, id_, GL_LINK_STATUS, &ok);
  if (!ok) {
    // The vertex check runs first and the fragment check stands left of &&, so both stages report
    // their errors. The link log is written only when both compiled.
    const bool vertexOk = compiled(gl, vs, label + " (vertex)");
    if (compiled(gl, fs, label) && vertexOk)
      core::trace("gfx: shader '" + label + "' does not link: " + infoLog(gl, id_, true));
    gl(glDeleteProgram, id_);
    id_ = 0;
  }
  // GL only flags a shader that is still attached and frees it with its program, so a linked
  // program keeps working.
  gl(glDeleteShader, vs);
  gl(glDeleteShader, fs);
}

GLProgram::~GLProgram() {
  if (id_ && hasCurrentContext()) glDeleteProgram(id_);
}

GLProgram& GLProgram::operator=(GLProgram&& o) noexcept {
  if (this != &o) {
    if (id_ && hasCurrentContext()) glDeleteProgram(id_);
    id_ = o.id_;
    // Leaves the source without a program, so its destructor does not delete the one now held
    // here.
    o.id_ = 0;
    locations_ = std::move(o.locations_);
  }
  return *this;
}

int GLProgram::uniform(GLState& gl, const std::string& name) const {
  if (!id_) return -1;
  // Looked up once: passes set their uniforms by name every time they run.
  if (auto it = locations_.find(name); it != locations_.end()) return it->second;
  // A -1 is stored too, so a name the shader lacks is not looked up again.
  return locations_[name] = gl(glGetUniformLocation, id_, name.c_str());
}

// glUniform calls act on the program in use, so the caller must make this one current first.
void GLShaderPass::applyParameters(GLState& gl) const {
  const GLProgram& program = shared_->program;
  if (shared_->lastPass != serial_) {
    shared_->lastPass = serial_;
    // If pass 1 set amount to 0.5 and pass 2 never set it, amount goes back to 0 when pass 2 takes
    // over.
    for (const auto& [name, isVec2] : shared_->parameters) {
      if (floats_.count(name) || vec2s_.count(name)) continue;
      const int loc = program.uniform(gl, name);
      if (loc < 0) continue;
      if (isVec2)
        gl(glUniform2f, loc, 0.f, 0.f);
      else
        gl(glUniform1f, loc, 0.f);
    }
  }
  for (const auto& [name, v] : floats_) {
    shared_->parameters.emplace(name, false);
    if (const int loc = program.uniform(gl, name); loc >= 0) gl(glUniform1f, loc, v);
  }
  for (const auto& [name, v] : vec2s_) {
    shared_->parameters.emplace(name, true);
    if (const int loc = program.uniform(gl, name); loc >= 0) gl(glUniform2f, loc, float(v.x), float(v.y));
  }
}

std::string withVersionHeader(const std::string& src) {
  const auto start = src.find_first_not_of(" \t\r\n");
  if (start != std::string::npos && src.compare(start, 8, "#version") == 0) return src;
  return "#version 300 es\nprecision highp float;\n" + src;
}

}  // namespace gfx
