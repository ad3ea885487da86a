/*
 * Wraps one shader pass and forwards parameters and drawing to it. pass_ may be null, and then the
 * pass is skipped and drawing leaves the target alone.
 */
#include "rt/ShaderFilter.h"

namespace rt {

ShaderFilter ShaderFilter::load(gfx::Renderer& r, const std::string& name) {
  ShaderFilter f;
  f.name_ = name;
  f.pass_ = r.loadShader("shaders/" + name + ".frag");
  return f;
}

void ShaderFilter::setFloat(const std::string& param, float v) {
  // Stored even without a pass, so getFloat returns what was set; setVec2 keeps no such copy.
  floats_[param] = v;
  if (pass_) pass_->setFloat(param, v);
}

void ShaderFilter::setReadsOwnPixelOnly(bool only) {
  if (pass_) pass_->setReadsOwnPixelOnly(only);
}

void ShaderFilter::setVec2(const std::string& param, float x, float y) {
  if (pass_) pass_->setVec2(param, x, y);
}

float ShaderFilter::getFloat(const std::string& param, float fallback) const {
  auto it = floats_.find(param);
  return it == floats_.end() ? fallback : it->second;
}

void ShaderFilter::apply(gfx::Renderer& r) {
  if (pass_) r.applyShader(*pass_);
}

void ShaderFilter::applyTo(BitmapData& bitmap) {
  if (pass_) bitmap.applyShader(*pass_);
}

}  // namespace rt
