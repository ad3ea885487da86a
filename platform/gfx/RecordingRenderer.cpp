#include "gfx/RecordingRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace gfx {

// Parameters are kept here, and given to the pass below only when a recorded
// application of it is replayed.
class RecordedShaderPass : public ShaderPass, public std::enable_shared_from_this<RecordedShaderPass> {
 public:
  RecordedShaderPass(ShaderPassPtr inner, std::uint64_t serial) : inner(std::move(inner)), serial(serial) {}
  void setFloat(const std::string& name, float v) override { parameters.floats[name] = v; }
  void setVec2(const std::string& name, float x, float y) override { parameters.vec2s[name] = {x, y}; }
  void setReadsOwnPixelOnly(bool only) override { parameters.ownPixelOnly = only; }

  const ShaderPassPtr inner;
  const std::uint64_t serial;
  ShaderParameters parameters;
};

namespace {
// What a digest entry is, so different calls with like values differ.
enum Kind : int { kFillRect = 1, kFill, kStroke, kClip, kClear, kImage, kSmoothImage, kTarget, kShader, kScaleAlpha };

// The corners of a path's bounding box, mapped by m.
std::array<Vec2, 4> pathCorners(const Path& path, const Mat2D& m) {
  double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
  for (const auto& contour : path.contours())
    for (const Vec2& p : contour)
      x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  if (x0 > x1) return {};
  return {m.apply({x0, y0}), m.apply({x1, y0}), m.apply({x1, y1}), m.apply({x0, y1})};
}

template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;
}  // namespace

RecordingRenderer::RecordingRenderer(std::unique_ptr<Renderer> inner) : inner_(std::move(inner)) {
  target_ = inner_->target();
  clip_ = inner_->clip();
  beginRecording();
}

RecordingRenderer::~RecordingRenderer() = default;

ShaderPassPtr RecordingRenderer::loadShader(const std::string& fragmentPath) {
  ShaderPassPtr pass = inner_->loadShader(fragmentPath);
  if (!pass) return nullptr;
  return std::make_shared<RecordedShaderPass>(std::move(pass), ++lastPassSerial_);
}

// ---- the frame -------------------------------------------------------------

void RecordingRenderer::beginRecording() {
  frame_ = {};
  content_ = {};
  call_ = {};
  notes_.clear();
  frameKnown_ = true;
  settleable_ = true;
  building_.clear();
  unsettled_.clear();
  sent_ = false;
  startChanges_.clear();
  cleared_.clear();
  startTarget_ = target_;
  startClip_ = clip_;
  startNote_ = {0, {}, target_ ? target_->texture()->serial() : 0, 0, pixelArea(target_), 0};
  frame_.add(target_ ? target_->texture()->serial() : 0);
  for (double v : {clip_.x, clip_.y, clip_.w, clip_.h}) frame_.add(v);
}

bool RecordingRenderer::endFrame(bool force) {
  if (drawing_.open()) endDigest();  // left open by mistake: what it held was never recorded
  const std::uint64_t calls = frameKnown_ ? frame_.value() : 0;
  Digest exact;
  exact.add(calls);
  exact.add(content_.value());
  const std::uint64_t value = calls ? exact.value() : 0;
  sameCalls_ = calls && calls == lastCalls_ ? sameCalls_ + 1 : 0;
  lastCalls_ = calls;
  // Targets built on their last content by per-pixel blends and fades alone
  // reach a fixed point: each 8-bit channel then moves one way only, so in at
  // most 255 frames of the same calls (a chain of such targets, that many a link).
  const bool settled = !building_.empty() && settleable_ && sameCalls_ >= kSettleFrames * building_.size();
  const bool draw = force || invalid_ || sent_ || !value || (value != shown_ && !settled);
  bool replayed = draw;
  if (draw) {
    callsOn_ = callsByTarget();
    const bool matched =
        damage_ && !force && !invalid_ && !sent_ && frameKnown_ && lastKnown_ && replayChanges(replayed);
    if (!matched) {
      countFull();
      // Drawn in full; straight to the window unless read back (a capture) or sent in part already.
      directWindow(damage_ && !force && !sent_ && windowCleared());
      sendRecording(true);
      countSteadyInFull();
    }
    lastKnown_ = frameKnown_;
    lastNotes_.swap(notes_);
    lastCallsOn_.swap(callsOn_);
    shown_ = value;
    // Calls that differ but change no pixel leave the window as it is: no swap.
    ++(replayed ? drawn_ : skipped_);
  } else {
    commands_.clear();  // what it would draw is on every target already
    ++skipped_;
  }
  invalid_ = false;
  beginRecording();
  return replayed;
}

void RecordingRenderer::sendRecording(bool atFrameEnd) {
  if (commands_.empty()) return;
  // Sent before the frame's end (pixels are read): onto the window's canvas, as usual.
  if (!atFrameEnd) inner_->drawWindowDirect(false), windowCanvasStale_ = lastWindowFull_ = false;
  // The renderer below stands where the recording began (a skipped frame may
  // have ended elsewhere than the last replayed one).
  if (inner_->target() != startTarget_) inner_->setTarget(startTarget_);
  if (!(inner_->clip() == startClip_)) inner_->setClip(startClip_);
  for (const Command& c : commands_) replay(c);
  commands_.clear();
  startTarget_ = target_;
  startClip_ = clip_;
  sent_ = true;
}

void RecordingRenderer::replay(const Command& command) {
  Renderer& r = *inner_;
  std::visit(Overloaded{
                 [&](const SetTarget& c) { r.setTarget(c.target); },
                 [&](const Clear& c) { r.clear(c.color); },
                 [&](const DrawImage& c) { r.drawImage(*c.tex, c.src, c.m, c.ct, c.blend, c.smooth); },
                 [&](const FillPath& c) { r.fillPath(c.path, c.color, c.m, c.evenOdd, c.blend); },
                 [&](const StrokePath& c) { r.strokePath(c.path, c.width, c.color, c.m, c.blend); },
                 [&](const FillRect& c) { r.fillRect(c.r, c.color, c.m, c.blend); },
                 [&](const ApplyShader& c) {
                   ShaderPass& pass = *c.pass->inner;
                   for (const auto& [name, v] : c.parameters.floats) pass.setFloat(name, v);
                   for (const auto& [name, v] : c.parameters.vec2s) pass.setVec2(name, float(v.x), float(v.y));
                   r.applyShader(pass);
                 },
                 [&](const ScaleAlpha& c) { r.scaleAlpha(c.target, c.factor); },
                 [&](const SetClip& c) { r.setClip(c.r); },
             },
             command);
}

// ---- digests ---------------------------------------------------------------

void RecordingRenderer::addTexture(const Texture& tex) {
  Digest& d = digest();
  const std::uint64_t serial = tex.serial();
  d.add(serial);
  // A texture of the renderer below always has a serial; one without cannot be told apart.
  if (!serial) unknown();
  if (drawing_.open()) {
    d.add(tex.changes());
  } else if (cleared_.count(serial)) {
    d.add(~std::uint64_t(0));  // what it holds is what the recorded calls since its clear drew
  } else if (auto it = startChanges_.find(serial); it != startChanges_.end()) {
    content_.add(it->second);  // the calls are the same while it builds up: see endFrame
  } else {
    d.add(tex.changes());
  }
}

void RecordingRenderer::addDraw(int kind, const Rect& r, const Mat2D& m, const ColorTransform& ct, ARGB color,
                                int blend, double width) {
  digest().addDraw(kind, r, m, ct, color, blend, width);
}

void RecordingRenderer::addPath(const Path& path) { digest().addPath(path); }

bool RecordingRenderer::beginDigest() { return drawing_.begin(clip_); }

// Clips set while digesting were never recorded: the one put back is the recording's.
std::uint64_t RecordingRenderer::endDigest() { return drawing_.end(clip_); }

void RecordingRenderer::addToDigest(std::uint64_t value) { drawing_.add(value); }

// ---- recorded calls ----------------------------------------------------------

void RecordingRenderer::drawingOn(const RenderTargetPtr& target) {
  if (!drawing_.open() && target && !cleared_.count(target->texture()->serial()))
    building_.insert(target->texture()->serial());
}

void RecordingRenderer::drawingInto(const RenderTargetPtr& target) {
  if (!target) return;
  const Texture& tex = *target->texture();
  startChanges_.try_emplace(tex.serial(), tex.changes());
  // Counted now, as the renderer below does, so a drawing digest taken later
  // in this frame sees the change.
  target->texture()->markChanged();
}

void RecordingRenderer::setTarget(const RenderTargetPtr& target) {
  if (drawing_.open()) return unknown();
  drawingInto(target);
  target_ = target;
  clip_ = {};  // a clip belongs to the target it was set on
  const std::uint64_t serial = target ? target->texture()->serial() : 0;
  call_.add(int(kTarget));
  call_.add(serial);
  commands_.push_back(SetTarget{target});
  noteTarget(target);
}

void RecordingRenderer::setWindowSize(int w, int h) {
  sendRecording();
  inner_->setWindowSize(w, h);
  invalidate();
}

void RecordingRenderer::setWindowScale(double scale) {
  if (scale == inner_->windowScale()) return;
  sendRecording();
  inner_->setWindowScale(scale);
  invalidate();
}

void RecordingRenderer::setClip(Rect r) {
  if (r == clip_) return;
  clip_ = r;
  addDraw(kClip, r, {}, {}, 0, 0, 0);
  if (drawing_.open()) return;
  commands_.push_back(SetClip{r});
  note();
}

void RecordingRenderer::clear(ARGB color) {
  addDraw(kClear, {}, {}, {}, color, 0, 0);
  if (drawing_.open()) return;
  if (target_) cleared_.insert(target_->texture()->serial());
  building_.erase(target_ ? target_->texture()->serial() : 0);
  commands_.push_back(Clear{color});
  note();
}

void RecordingRenderer::drawImage(const Texture& tex, Rect src, const Mat2D& m, const ColorTransform& ct, Blend blend,
                                  bool smooth) {
  if (src.w == 0 || src.h == 0 || tex.width() <= 0 || tex.height() <= 0) return;
  std::shared_ptr<const Texture> keep = drawing_.open() ? nullptr : tex.weak_from_this().lock();
  if (!drawing_.open() && !keep) {
    // Not shared, so it may be gone before a replay: drawn now, and the frame shown.
    sendRecording();
    inner_->drawImage(tex, src, m, ct, blend, smooth);
    frameKnown_ = false;
    return;
  }
  addTexture(tex);
  addDraw(smooth ? kSmoothImage : kImage, src, m, ct, 0, int(blend), 0);
  drawingOn(target_);
  if (drawing_.open()) return;
  commands_.push_back(DrawImage{std::move(keep), src, m, ct, blend, smooth});
  const Vec2 corners[4] = {m.apply({0, 0}), m.apply({src.w, 0}), m.apply({src.w, src.h}), m.apply({0, src.h})};
  note(pixelBounds(corners, 4), tex.serial());
}

void RecordingRenderer::fillPath(const Path& path, ARGB color, const Mat2D& m, bool evenOdd, Blend blend) {
  addPath(path);
  addDraw(kFill, {}, m, {}, color, int(blend) * 2 + (evenOdd ? 1 : 0), 0);
  drawingOn(target_);
  if (drawing_.open()) return;
  commands_.push_back(FillPath{path, color, m, evenOdd, blend});
  const auto corners = pathCorners(path, m);
  note(pixelBounds(corners.data(), 4));
}

void RecordingRenderer::strokePath(const Path& path, double width, ARGB color, const Mat2D& m, Blend blend) {
  addPath(path);
  addDraw(kStroke, {}, m, {}, color, int(blend), width);
  drawingOn(target_);
  if (drawing_.open()) return;
  commands_.push_back(StrokePath{path, width, color, m, blend});
  const auto corners = pathCorners(path, m);
  // Half the width out, as far as the transform stretches it.
  const double stretch = std::sqrt(std::max(m.a * m.a + m.b * m.b, m.c * m.c + m.d * m.d));
  note(pixelBounds(corners.data(), 4, width * stretch / 2));
}

void RecordingRenderer::fillRect(Rect r, ARGB color, const Mat2D& m, Blend blend) {
  if (r.empty()) return;
  addDraw(kFillRect, r, m, {}, color, int(blend), 0);
  drawingOn(target_);
  if (drawing_.open()) return;
  commands_.push_back(FillRect{r, color, m, blend});
  const Vec2 corners[4] = {m.apply({r.x, r.y}), m.apply({r.x + r.w, r.y}), m.apply({r.x + r.w, r.y + r.h}),
                           m.apply({r.x, r.y + r.h})};
  note(pixelBounds(corners, 4));
}

void RecordingRenderer::applyShader(ShaderPass& pass) {
  if (drawing_.open()) return unknown();
  auto* recorded = dynamic_cast<RecordedShaderPass*>(&pass);
  if (!recorded) {
    // A pass from elsewhere: its parameters cannot be kept, so it runs now.
    sendRecording();
    inner_->applyShader(pass);
    frameKnown_ = false;
    return;
  }
  // A pass reads neighbouring pixels: a target it runs on while it builds up may never settle.
  if (target_ && !cleared_.count(target_->texture()->serial())) {
    settleable_ = false;
    unsettled_.insert(target_->texture()->serial());
  }
  call_.add(int(kShader));
  call_.add(recorded->serial);
  for (const auto& [name, v] : recorded->parameters.floats) call_.add(name.data(), name.size()), call_.add(v);
  for (const auto& [name, v] : recorded->parameters.vec2s)
    call_.add(name.data(), name.size()), call_.add(v.x), call_.add(v.y);
  commands_.push_back(ApplyShader{recorded->shared_from_this(), recorded->parameters});
  note();
}

void RecordingRenderer::scaleAlpha(const RenderTargetPtr& target, float factor) {
  if (drawing_.open()) return unknown();
  drawingInto(target);
  drawingOn(target);
  const std::uint64_t serial = target ? target->texture()->serial() : 0;
  call_.add(int(kScaleAlpha));
  call_.add(serial);
  call_.add(factor);
  commands_.push_back(ScaleAlpha{target, factor});
  noteTarget(target);
}

// ---- sending and reading -----------------------------------------------------

void RecordingRenderer::flush() {
  sendRecording();
  inner_->flush();
}

void RecordingRenderer::present() {
  sendRecording();
  inner_->present();
}

void RecordingRenderer::finish() {
  sendRecording();
  inner_->finish();
}

Image RecordingRenderer::readPixels(const RenderTargetPtr& target) {
  if (drawing_.open()) unknown();
  sendRecording();
  return inner_->readPixels(target);
}

}  // namespace gfx
