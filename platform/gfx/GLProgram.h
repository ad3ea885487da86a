#pragma once
// Compiling and linking GLSL ES 3.00 programs, and the shader passes built on
// them. A program that fails to build logs why and stays unusable (id 0).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "gfx/Renderer.h"

namespace gfx {

class GLState;

class GLProgram {
 public:
  GLProgram() = default;
  GLProgram(GLState& gl, const std::string& vertexSrc, const std::string& fragmentSrc, const std::string& label);
  ~GLProgram();
  GLProgram(GLProgram&& o) noexcept : id_(o.id_), locations_(std::move(o.locations_)) { o.id_ = 0; }
  GLProgram& operator=(GLProgram&& o) noexcept;
  GLProgram(const GLProgram&) = delete;
  GLProgram& operator=(const GLProgram&) = delete;

  bool valid() const { return id_ != 0; }
  unsigned id() const { return id_; }
  int uniform(GLState& gl, const std::string& name) const;  // -1 when the program has no such uniform

 private:
  unsigned id_ = 0;
  mutable std::unordered_map<std::string, int> locations_;
};

// The fixed vertex shader of full-target passes: gives the fragment shader
// `in vec2 uv;` (0,0 = top-left of the target, as in target pixels).
extern const char* const kPassVertexShader;

// A pass program shared by the passes of one shader file. A program keeps
// its uniforms, so it remembers which pass set them last and every name any
// pass set (true: a vec2).
struct SharedPassProgram {
  GLProgram program;  // id 0: no source, or it did not build
  std::uint64_t lastPass = 0;
  std::map<std::string, bool> parameters;
};

class GLShaderPass : public ShaderPass {
 public:
  // `serial` tells the passes sharing a program apart.
  GLShaderPass(std::shared_ptr<SharedPassProgram> program, std::uint64_t serial)
      : shared_(std::move(program)), serial_(serial) {}
  void setFloat(const std::string& name, float v) override { floats_[name] = v; }
  void setVec2(const std::string& name, float x, float y) override { vec2s_[name] = {x, y}; }

  const GLProgram& program() const { return shared_->program; }
  // Sends the parameters; names the shader does not declare are skipped.
  // Taking the program over from another pass, it zeroes the parameters
  // this one never set, as they were when it had a program of its own.
  void applyParameters(GLState& gl) const;

 private:
  std::shared_ptr<SharedPassProgram> shared_;
  std::uint64_t serial_;
  std::map<std::string, float> floats_;
  std::map<std::string, Vec2> vec2s_;
};

// Sources of shader files may leave out the version line: it is added, with a
// default float precision, when the first line is not a #version.
std::string withVersionHeader(const std::string& src);

}  // namespace gfx
