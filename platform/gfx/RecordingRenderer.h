#pragma once
// A renderer layer that records a frame's drawing instead of sending it, and
// at the frame's end replays it to the renderer below only when it differs
// from the frame last shown. A still screen then costs its game update and
// the recording, with no GL drawing and no swap.
//
// Each recorded call is added to the frame's digest as it is recorded. A
// texture counts as unchanged when its serial is the same and either nothing
// drew into it since the frame began, or it was cleared this frame (then the
// recorded calls that follow say what it holds). A target drawn on without a
// clear (a fading trail) builds on its last content: it counts as unchanged
// once the same calls have run long enough for its pixels to settle. Anything
// that reads pixels sends the recording first, and that frame is always shown.
//
// Resources (textures, targets, shaders) are made at once by the renderer
// below; the recording keeps what it uses alive until it is replayed.
//
// A frame that differs is drawn again only where it changed, when its calls
// match those of the last frame drawn one for one (the same kinds, targets
// and clips): on each target, the pixels of the calls that differ (where
// they were and where they are), and wherever a changed target is drawn,
// the part of it that changed. Targets cleared at their first call are
// redrawn over that rectangle alone, or not at all when nothing on them
// changed; targets that build on their last content, targets with shader
// passes over a change, and changes over half a target are drawn in full.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

#include "gfx/Digest.h"
#include "gfx/Renderer.h"

namespace gfx {

// A shader pass's parameters by name.
struct ShaderParameters {
  std::map<std::string, float> floats;
  std::map<std::string, Vec2> vec2s;
  bool ownPixelOnly = false;  // see ShaderPass::setReadsOwnPixelOnly
};
class RecordedShaderPass;

class RecordingRenderer : public Renderer {
 public:
  explicit RecordingRenderer(std::unique_ptr<Renderer> inner);
  ~RecordingRenderer() override;

  // The frame's end: replays the recording when it differs from the frame
  // last shown, when it was sent early (pixels were read), or when `force`.
  // True when the window was drawn and wants a swap; false leaves every
  // target and the window as they were, untouched.
  bool endFrame(bool force = false);
  // The next endFrame draws whatever was recorded: what is on the window can
  // no longer be trusted (exposed, resized, full screen, focus).
  void invalidate() { invalid_ = true; }
  std::uint64_t framesDrawn() const { return drawn_; }
  std::uint64_t framesSkipped() const { return skipped_; }
  Renderer& inner() { return *inner_; }
  // Drawing only what changed (on unless turned off, which draws changed frames in full).
  void setDamageTracking(bool on) { damage_ = on; }
  // Frames of the same calls after which a target drawn on without a clear
  // (a trail) counts as settled: drawing it again would change no pixel.
  // A trail faded each frame settles sooner (see settleFramesOf).
  static constexpr std::uint64_t kSettleFrames = 256;

  RenderStats stats() const override;
  void resetStats() override;
  MemoryStats memory() const override { return inner_->memory(); }

  TexturePtr loadTexture(const std::string& path) override { return inner_->loadTexture(path); }
  TexturePtr loadFinerTexture(const std::string& path, int scale) override {
    return inner_->loadFinerTexture(path, scale);
  }
  TexturePtr createTexture(const Image& image, bool smooth = true) override {
    return inner_->createTexture(image, smooth);
  }
  // Calls recorded before the swap are replayed with the new pixels; the
  // texture counts as changed, so the frame is drawn again.
  bool swapPixels(Texture& tex, Texture& from) override { return inner_->swapPixels(tex, from); }
  RenderTargetPtr createTarget(int w, int h) override { return inner_->createTarget(w, h); }
  RenderTargetPtr createScaledTarget(int w, int h, double scale) override {
    return inner_->createScaledTarget(w, h, scale);
  }
  ShaderPassPtr loadShader(const std::string& fragmentPath) override;

  void setTarget(const RenderTargetPtr& target) override;
  RenderTargetPtr target() const override { return target_; }
  void setWindowSize(int w, int h) override;
  Vec2 windowSize() const override { return inner_->windowSize(); }
  void setWindowScale(double scale) override;
  double windowScale() const override { return inner_->windowScale(); }

  void clear(ARGB color) override;
  void drawImage(const Texture& tex, Rect src, const Mat2D& transform, const ColorTransform& ct = {},
                 Blend blend = Blend::Normal, bool smooth = false) override;
  void fillPath(const Path& path, ARGB color, const Mat2D& transform = {}, bool evenOdd = true,
                Blend blend = Blend::Normal) override;
  void strokePath(const Path& path, double width, ARGB color, const Mat2D& transform = {},
                  Blend blend = Blend::Normal) override;
  void fillRect(Rect r, ARGB color, const Mat2D& transform = {}, Blend blend = Blend::Normal) override;

  void applyShader(ShaderPass& pass) override;
  void scaleAlpha(const RenderTargetPtr& target, float factor) override;
  void setClip(Rect r) override;
  Rect clip() const override { return clip_; }

  // Recorded work is sent at the frame's end. flush and finish send it at
  // once (that frame is then shown), for callers drawing outside a frame.
  void flush() override;
  void finish() override;
  void present() override;
  Image readPixels(const RenderTargetPtr& target) override;

  bool beginDigest() override;
  std::uint64_t endDigest() override;
  bool digesting() const override { return drawing_.open(); }
  void addToDigest(std::uint64_t value) override;

 private:
  struct SetTarget {
    RenderTargetPtr target;
  };
  struct Clear {
    ARGB color;
  };
  struct DrawImage {
    std::shared_ptr<const Texture> tex;
    Rect src;
    Mat2D m;
    ColorTransform ct;
    Blend blend;
    bool smooth;
  };
  struct FillPath {
    Path path;
    ARGB color;
    Mat2D m;
    bool evenOdd;
    Blend blend;
  };
  struct StrokePath {
    Path path;
    double width;
    ARGB color;
    Mat2D m;
    Blend blend;
  };
  struct FillRect {
    Rect r;
    ARGB color;
    Mat2D m;
    Blend blend;
  };
  struct ApplyShader {
    std::shared_ptr<RecordedShaderPass> pass;
    ShaderParameters parameters;  // as they were when applied: a pass is often applied twice a frame
  };
  struct ScaleAlpha {
    RenderTargetPtr target;
    float factor;
  };
  struct SetClip {
    Rect r;
  };
  using Command =
      std::variant<SetTarget, Clear, DrawImage, FillPath, StrokePath, FillRect, ApplyShader, ScaleAlpha, SetClip>;
  // Which alternative of Command a kind of call is, known without making one.
  template <class T>
  static constexpr std::size_t kindOf() {
    return indexIn<T>(static_cast<Command*>(nullptr));
  }
  template <class T, class... Ts>
  static constexpr std::size_t indexIn(std::variant<Ts...>*) {
    std::size_t i = 0;
    ((std::is_same_v<T, Ts> ? false : (++i, true)) && ...);
    return i;
  }

  // What the damage pass keeps of a recorded call, one for each command.
  struct Note {
    std::uint64_t value = 0;   // the call's own digest
    Rect bounds;               // target pixels it may touch; empty: none (state) or the whole target
    std::uint64_t target = 0;  // SetTarget, ScaleAlpha: the target's texture serial (0: the window)
    std::uint64_t source = 0;  // DrawImage: the texture's serial
    double pixels = 0;         // SetTarget, ScaleAlpha: the target's pixel area
    std::size_t kind = 0;      // the command's alternative
  };
  // How a target is replayed when only changes are drawn.
  struct Area {
    RenderTargetPtr target;  // nullptr: the window
    Rect rect;               // the pixels that changed
    bool seen = false, cleared = false, full = false, passes = false, steady = true;
    std::size_t last = 0;  // the last call that draws on it
    enum Mode { Skip, Limited, Full } mode = Full;
  };
  // The digest calls add to: the open drawing digest, or the call's.
  Digest& digest() { return drawing_.open() ? drawing_.digest() : call_; }
  // Ends the recording of a call: its digest goes to the frame's and to its note.
  void note(const Rect& bounds = {}, std::uint64_t source = 0);
  void noteTarget(const RenderTargetPtr& target);  // SetTarget, ScaleAlpha
  // Pixels of the current target the corners (in its units) fall within, grown by `grow` units.
  Rect pixelBounds(const Vec2* corners, int n, double grow = 0) const;
  // Replays only what changed since the last frame drawn; false (nothing
  // sent) where the frame's calls do not match that one's.
  // drew: whether any target was drawn on (false: no pixel changed).
  bool replayChanges(bool& drew);
  // What a frame does to one target: its calls' digest (fades included),
  // the product of its fade factors, and how many fades and blending draws.
  struct TargetCalls {
    std::uint64_t digest = 0;
    double fade = 1;
    int steps = 0;
  };
  std::unordered_map<std::uint64_t, TargetCalls> callsByTarget() const;
  // Frames of the same calls after which a target drawn on without a clear
  // cannot change any more (at most kSettleFrames).
  std::uint64_t settleFramesOf(std::uint64_t serial) const;
  // After a frame sent in full: a building target whose calls were the same
  // as last frame's keeps counting towards settling.
  void countSteadyInFull();
  bool findChanges(std::unordered_map<std::uint64_t, Area>& areas);
  // The pixels of `tex` drawn by command i that its own change covers, or
  // all of them when that cannot be told.
  Rect sourceChange(std::size_t i, const std::unordered_map<std::uint64_t, Area>& areas, double k) const;
  Vec2 pixelSize(const RenderTargetPtr& t) const;
  double pixelArea(const RenderTargetPtr& t) const;
  void countFull();  // pixels a replay of the whole recording draws over
  void addTexture(const Texture& tex);
  void addDraw(int kind, const Rect& r, const Mat2D& m, const ColorTransform& ct, ARGB color, int blend, double width);
  void addPath(const Path& path);
  void unknown() {
    if (drawing_.open())
      drawing_.unknown();
    else
      frameKnown_ = false;
  }
  // Drawing into a target this frame: its texture's change count, as it was
  // when the frame began, is what its earlier content is known by.
  void drawingInto(const RenderTargetPtr& target);
  // Drawing onto a target that was not cleared this frame: it builds on what it held.
  void drawingOn(const RenderTargetPtr& target);
  // Sends what was recorded so far; before the frame's end the frame is then
  // shown whatever follows.
  void sendRecording(bool atFrameEnd = false);
  // The window drawn in full this frame (`full`) and the last: drawn straight
  // to the window's own buffer (Renderer::drawWindowDirect).
  void directWindow(bool full);
  bool windowCleared() const;  // the frame's first drawing on the window clears it
  void replay(const Command& c);
  void beginRecording();

  std::unique_ptr<Renderer> inner_;
  std::vector<Command> commands_;
  // Where the recording began: the renderer below is put there before a replay.
  RenderTargetPtr startTarget_;
  Rect startClip_;
  Note startNote_;  // the target the frame began on, as a SetTarget's note
  RenderTargetPtr target_;
  Rect clip_;

  // The frame's calls, and apart from them what the targets that build on
  // their last content held when the frame began.
  Digest frame_, content_;
  bool frameKnown_ = true;
  std::unordered_set<std::uint64_t> building_;  // texture serials of targets drawn on without a clear
  bool settleable_ = true;
  std::unordered_set<std::uint64_t>
      unsettled_;  // building targets with a pass over them this frame: they may never settle
  std::uint64_t lastCalls_ = 0, sameCalls_ = 0;                    // frames in a row with the same calls
  bool sent_ = false;                                              // part of this frame was sent early
  bool invalid_ = true;                                            // nothing shown yet
  std::uint64_t shown_ = 0;                                        // the digest of the frame on the window
  std::unordered_map<std::uint64_t, std::uint64_t> startChanges_;  // texture serial -> changes when the frame began
  std::unordered_set<std::uint64_t> cleared_;                      // texture serials cleared this frame
  std::uint64_t drawn_ = 0, skipped_ = 0;
  std::uint64_t lastPassSerial_ = 0;

  DrawingDigest drawing_;

  Digest call_;
  std::vector<Note> notes_, lastNotes_;                      // this frame's calls, and those of the last frame drawn
  bool lastKnown_ = false;                                   // lastNotes_ tell what every target holds
  std::unordered_map<std::uint64_t, std::uint64_t> steady_;  // building target -> drawn frames of the same calls
  // callsByTarget of this frame and of the last frame drawn.
  std::unordered_map<std::uint64_t, TargetCalls> callsOn_, lastCallsOn_;
  bool damage_ = true;
  bool lastWindowFull_ = false;     // the last frame drawn drew the window in full
  bool windowCanvasStale_ = false;  // it was drawn straight to the window: its canvas is older
  std::uint64_t pixelsRedrawn_ = 0, windowPixelsRedrawn_ = 0;
};

}  // namespace gfx
