#pragma once
// A pixel shader from lib/shaders/ by name ("saturation" is
// shaders/saturation.frag) with named parameters, applied in place to the
// renderer's current target or to a bitmap. Parameters keep their values
// between applications and can be read back.
#include <map>
#include <string>

#include "gfx/Renderer.h"
#include "rt/BitmapData.h"

namespace rt {

class ShaderFilter {
 public:
  // A missing or broken shader gives a clear trace and a filter that does nothing.
  static ShaderFilter load(gfx::Renderer& r, const std::string& name);

  const std::string& name() const { return name_; }
  void setFloat(const std::string& param, float v);
  void setVec2(const std::string& param, float x, float y);
  // Said of a filter whose every pixel depends only on the same pixel under it.
  void setReadsOwnPixelOnly(bool only);
  float getFloat(const std::string& param, float fallback = 0) const;

  void apply(gfx::Renderer& r);  // over the current target
  void applyTo(BitmapData& bitmap);

 private:
  std::string name_;
  gfx::ShaderPassPtr pass_;
  std::map<std::string, float> floats_;
};

}  // namespace rt
