#pragma once
// The framework's game object: the window and renderer, the canvas the active
// state draws into, the display tree above it, input, time and sound, and the
// frame loop. One per program; game code reaches it through a Game& it keeps.
//
// A frame (runFrame), in order:
//   1. a state switch asked for earlier happens (framework sounds end);
//   2. input that arrived since the last frame is applied (stage events run);
//   3. the main queue drains, tweens step, sound fades step;
//   4. the state updates (or, while paused, the pause screen does);
//   5. the display tree advances one frame;
//   6. the state renders into the canvas, then the pause screen, then the
//      framework pointer;
//   7. the display tree (stage > game object > canvas and clip layer > the
//      rest) is drawn to the window.
// Steps 6 and 7 are recorded, and drawn and swapped only when they differ
// from the frame on the window (or the window was exposed, resized or
// focused, or a capture asks for the pixels): a still screen draws nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "audio/SoundSystem.h"
#include "core/Clock.h"
#include "core/Input.h"
#include "core/MainQueue.h"
#include "core/Random.h"
#include "fw/Assets.h"
#include "fw/Director.h"
#include "fw/Input.h"
#include "fw/Notice.h"
#include "fw/State.h"
#include "gfx/RecordingRenderer.h"
#include "gfx/Renderer.h"
#include "gfx/Text.h"
#include "gfx/Window.h"
#include "rt/Stage.h"
#include "store/Registry.h"
#include "tween/Manager.h"

namespace fw {

// Where the last frame's time went, in seconds of wall time (benchmarks).
struct FrameTimings {
  double update = 0;  // queue, tweens, sound, state update, display tree advance
  double render = 0;  // canvas and window drawing, up to and including the swap
};

struct GameConfig {
  std::string title = "Vantrel";
  int windowWidth = 640, windowHeight = 390;
  bool fullscreen = false;
  bool headless = false;      // offscreen GL, dummy audio, virtual clock
  double fixedDt = 1.0 / 60;  // frame time of a headless run
  std::uint64_t seed = 1;
  bool mouseIsTouch = false;  // the device edition: the mouse stands in for a finger
  bool resizable = false;     // a device window (--window) may be resized
  // The command line asked for a window (--window): it stays one of that size,
  // whatever display state the game asks for.
  bool keepWindow = false;
  // Headless: pixels a point of the window, whose size is in points (--pixel-ratio).
  int pixelRatio = 1;
};

class Game {
 public:
  static constexpr double kFrameRate = 60;
  // The game steps at a fixed 1/60 s; a display frame runs as many steps as
  // its time calls for, and a hitch is made up with at most kMaxElapsed.
  static constexpr double kStep = 1.0 / kFrameRate;
  static constexpr double kMaxElapsed = 1.0 / 20;

  explicit Game(const GameConfig& config);
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // Starts the framework: the canvas size, the first state and the zoom (only
  // 1 is used). The first state's create() runs at the next frame.
  void start(int canvasWidth, int canvasHeight, std::unique_ptr<State> first, double zoom = 1);
  bool started() const { return canvas_ != nullptr; }
  // The canvas buffer members draw into. A layer that draws into a target of
  // its own sets this back as the target when it is done.
  const gfx::RenderTargetPtr& canvas() const { return canvas_; }
  int canvasWidth() const { return canvasW_; }
  int canvasHeight() const { return canvasH_; }

  // Swaps at the start of the next frame; see Director.
  void switchState(std::unique_ptr<State> next) { director_.switchState(std::move(next)); }
  State* state() const { return director_.state(); }
  void setPauseScreen(std::shared_ptr<Group> screen) { director_.setPauseScreen(std::move(screen)); }
  // The global pause: on when the window loses focus, off on a click.
  bool paused() const { return director_.paused(); }
  void setPaused(bool on) { director_.setPaused(on); }

  // The framework's debug overlay does not exist; the flag is kept for the game to clear.
  void setDebugMode(bool on) { debug_ = on; }
  bool debugMode() const { return debug_; }

  void setBackgroundColor(core::ARGB c) { background_ = c; }
  core::ARGB backgroundColor() const { return background_; }

  Mouse& mouse() { return mouse_; }
  Keys& keys() { return keys_; }

  gfx::Renderer& renderer() { return *renderer_; }
  gfx::TextRenderer& textRenderer() { return *text_; }
  Assets& assets() { return *assets_; }
  core::Clock& clock() { return clock_; }
  core::Random& random() { return random_; }
  core::MainQueue& mainQueue() { return queue_; }
  tween::Manager& tweens() { return *tweens_; }
  audio::SoundSystem& sound() { return *sound_; }
  // The local stores, one object per name for the whole run.
  store::Registry& store() { return *store_; }
  rt::Stage& stage() { return *stage_; }
  // Holds the canvas view and the state's clip layer; game code scales and
  // moves it on the device.
  const rt::ContainerPtr& gameObject() const { return gameObject_; }

  // The screen's resolution in stage pixels: the window's size in points
  // (natively its pixels; in the browser CSS pixels).
  core::Vec2 screenResolution() const;
  // Full screen on or off; a kept window (GameConfig::keepWindow) ignores it.
  void setFullscreen(bool on);
  bool fullscreen() const { return fullscreen_; }
  // Stage notices, run in subscription order between frames (see core/Signal.h).
  // A handler runs until its handle is destroyed or reset.
  [[nodiscard]] Subscription onResize(std::function<void()> fn) { return resized_.subscribe(std::move(fn)); }
  [[nodiscard]] Subscription onFullscreenChange(std::function<void()> fn) {
    return fullscreenChanged_.subscribe(std::move(fn));
  }
  [[nodiscard]] Subscription onActivate(std::function<void()> fn) { return activated_.subscribe(std::move(fn)); }
  // Handlers subscribed to the three notices together (tests: none left behind).
  std::size_t noticeHandlerCount() const {
    return resized_.handlerCount() + fullscreenChanged_.handlerCount() + activated_.handlerCount();
  }

  // What a headless dump holds beyond the frame number and clock.
  void setDumpProvider(std::function<nlohmann::json()> fn) { dumpProvider_ = std::move(fn); }
  nlohmann::json dump();

  // Input from outside the window (scripted runs, tests); applied at the start
  // of the next frame like real input. Pointer positions in stage pixels.
  void injectPointer(const core::PointerEvent& e);
  void injectKey(const core::KeyEvent& e);
  void injectFocus(bool gained);
  // The pointer went off the window (its next move over it brings it back).
  void injectPointerLeave() { pending_.push_back({Pending::Leave, {}, {}, false}); }
  // Scripted runs: the next frame takes this much longer (a hitch).
  void injectStall(double seconds) { pendingStall_ += seconds; }
  // Scripted runs: the window takes this size at the start of the next frame,
  // as a turned phone or a dragged window edge would (the resize notice runs).
  void injectResize(int width, int height) { pendingResize_ = core::Vec2{double(width), double(height)}; }
  // Canvas pixels to stage pixels through the game object's transform.
  core::Vec2 canvasToStage(core::Vec2 p) const;
  core::Vec2 stageToCanvas(core::Vec2 p) const;

  // One frame; the native loop calls it until running() is false, the browser
  // once per animation frame. A headless run may leave a frame undrawn (`draw`
  // false): it updates as ever, nothing is recorded or sent, and the window
  // keeps the last frame drawn.
  void runFrame(bool draw = true);
  bool running() const { return running_; }
  void quit() { running_ = false; }
  std::uint64_t frameNumber() const { return frame_; }
  // Fixed game steps run so far (a display frame runs none, one or several).
  std::uint64_t stepCount() const { return steps_; }
  double lastElapsed() const { return elapsed_; }
  const FrameTimings& lastTimings() const { return timings_; }
  // Benchmarks count what the update phase does (allocations, faults,
  // instructions) with these, called around a frame's steps; empty by default.
  void probeUpdate(std::function<void()> begins, std::function<void()> ends) {
    updateBegins_ = std::move(begins);
    updateEnds_ = std::move(ends);
  }
  // Frames drawn to the window and swapped; the others showed no change.
  std::uint64_t framesShown() const { return renderer_->framesDrawn(); }

  // Keeps a copy of the window's pixels from the next frame, before it is shown.
  void captureNextFrame() { capture_ = true; }
  std::optional<gfx::Image> takeCapture();

 private:
  struct Pending {
    enum Kind { Pointer, Key, Focus, Leave } kind;
    core::PointerEvent pointer;
    core::KeyEvent key;
    bool gained = false;
  };
  void step(bool firstStep);
  void pollWindowEvents();
  void applyInput();
  void handleWindowResized();
  void traceWindow() const;
  // Sizes the renderer's window from the window; returns the stage size.
  core::Vec2 applyWindowSize();
  // Pixels per canvas pixel where the canvas is shown, and the canvas remade at it.
  double canvasScale() const;
  void fitCanvasToScreen();
  // Tells the browser page the picture set the game now shows, so it fetches one it lacks.
  void askForPictureSet();
  void swapClipLayers(State* leaving, State* entering);
  void drawPointer();
  // Steps 6 and 7 of a frame: the canvas and the window, sent only when changed.
  void drawFrame();

  GameConfig config_;
  std::unique_ptr<gfx::Window> window_;
  std::unique_ptr<gfx::RecordingRenderer> renderer_;
  std::unique_ptr<gfx::TextRenderer> text_;
  std::unique_ptr<Assets> assets_;
  core::Clock clock_;
  core::Random random_;
  core::MainQueue queue_;
  std::unique_ptr<tween::Manager> tweens_;
  std::unique_ptr<audio::SoundSystem> sound_;
  std::unique_ptr<store::Registry> store_ = store::Registry::forThisPlatform();
  std::unique_ptr<rt::Stage> stage_;
  rt::ContainerPtr gameObject_;
  rt::DisplayObjectPtr canvasView_;
  gfx::RenderTargetPtr canvas_;
  Director director_;
  Mouse mouse_;
  Keys keys_;
  std::vector<Pending> pending_;
  Notice resized_, fullscreenChanged_, activated_;
  std::function<nlohmann::json()> dumpProvider_;
  int canvasW_ = 0, canvasH_ = 0;
  double zoom_ = 1;
  core::ARGB background_ = 0xFF000000;
  bool fullscreen_ = false;
  bool debug_ = false;
  bool running_ = true;
  bool capture_ = false;
  bool cursorHidden_ = false;
  int finerPackages_ = 0;  // the browser page's finer picture packages mounted, as last seen
  int askedSet_ = 1;       // the picture set the page was last told the game shows
  std::optional<gfx::Image> captured_;
  std::uint64_t frame_ = 0;
  FrameTimings timings_;
  std::function<void()> updateBegins_, updateEnds_;
  double elapsed_ = 0, lastSeconds_ = 0;
  double backlog_ = 0, pendingStall_ = 0, stalled_ = 0;
  std::optional<core::Vec2> pendingResize_;
  std::uint64_t steps_ = 0;
  static constexpr double kStepSlack = 1e-9;  // sums of frame times that fall a hair short
};

}  // namespace fw
