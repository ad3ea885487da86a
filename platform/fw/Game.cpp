#include "fw/Game.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "core/Log.h"
#include "core/TypeName.h"
#include "rt/TextureView.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace fw {

namespace {

// What the allocator holds free goes back to the system (glibc keeps it in
// its arenas otherwise: a finished game's heap stayed resident for the run).
void returnFreeHeap() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

// SDL key names in the game's spelling: "Space" -> "SPACE", "Return" -> "ENTER".
std::string keyName(SDL_Keycode code) {
  std::string n = SDL_GetKeyName(code);
  std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return char(std::toupper(c)); });
  std::replace(n.begin(), n.end(), ' ', '_');
  if (n == "RETURN") return "ENTER";
  return n;
}

gfx::WindowOptions windowOptions(const GameConfig& c) {
  gfx::WindowOptions o;
  o.title = c.title;
  o.width = c.windowWidth;
  o.height = c.windowHeight;
  o.fullscreen = c.fullscreen && !c.headless;
  o.resizable = c.resizable && !c.headless;
  o.headless = c.headless;
  o.pixelRatio = c.headless ? c.pixelRatio : 1;
  o.vsync = !c.headless;
  return o;
}

}  // namespace

Game::Game(const GameConfig& config) : config_(config), random_(config.seed), fullscreen_(config.fullscreen) {
#ifndef __EMSCRIPTEN__
  // A headless run has no sound device; the environment may still choose one.
  if (config.headless) setenv("SDL_AUDIODRIVER", "dummy", 0);
#endif
  window_ = gfx::Window::create(windowOptions(config));
  auto gl = gfx::createGLRenderer();
  gl->holdNewPrograms();  // the first frame is shown without waiting for more compiles
  renderer_ = std::make_unique<gfx::RecordingRenderer>(std::move(gl));
  const core::Vec2 size = applyWindowSize();
  text_ = std::make_unique<gfx::TextRenderer>(*renderer_);
  assets_ = std::make_unique<Assets>(*renderer_);
  tweens_ = std::make_unique<tween::Manager>();
  sound_ = std::make_unique<audio::SoundSystem>();
  stage_ = std::make_unique<rt::Stage>(int(size.x), int(size.y));
  traceWindow();
  gameObject_ = std::make_shared<rt::DisplayObjectContainer>();
  gameObject_->name = "game";
  stage_->addChild(gameObject_);
  if (config.headless) {
    clock_.useVirtualTime();
    clock_.advance(-clock_.seconds());  // a headless run starts at exactly 0 ms
  }
  lastSeconds_ = clock_.seconds();
  director_.onSwap([this](State* leaving, State* entering) {
    sound_->stopFrameworkSounds();
    swapClipLayers(leaving, entering);
    // One trace line per screen: where a run went (the browser tests follow it).
    if (entering) core::trace("state: " + core::typeName(*entering));
  });
}

Game::~Game() {
  // States and display objects hold textures: release them while GL is alive.
  director_.setPauseScreen(nullptr);
  stage_.reset();
  gameObject_.reset();
  canvasView_.reset();
  director_ = Director();
  canvas_.reset();
  tweens_.reset();
  assets_.reset();
  text_.reset();
  renderer_.reset();
  window_.reset();
}

void Game::start(int w, int h, std::unique_ptr<State> first, double zoom) {
  canvasW_ = w;
  canvasH_ = h;
  zoom_ = zoom > 0 ? zoom : 1;
  canvas_ = renderer_->createScaledTarget(w, h, canvasScale());
  assets_->setShownScale(canvasScale());
  askForPictureSet();
  auto view = std::make_shared<rt::TextureView>([this] { return canvas_ ? canvas_->texture() : nullptr; }, w * zoom_,
                                                h * zoom_);
  view->name = "canvas";
  view->smoothing = true;  // the device scales the game object; at scale 1 this changes nothing
  // What a state parks off the canvas shows neither in the bars around a
  // fitted game nor takes a touch there.
  gameObject_->clipRect = {0, 0, w * zoom_, h * zoom_};
  if (canvasView_) gameObject_->removeChild(canvasView_);
  canvasView_ = view;
  gameObject_->addChildAt(canvasView_, 0);
  director_.switchState(std::move(first));
}

void Game::swapClipLayers(State* leaving, State* entering) {
  if (leaving) gameObject_->removeChild(leaving->clipLayer());
  if (entering) gameObject_->addChildAt(entering->clipLayer(), canvasView_ ? 1 : 0);
  text_->trimCache();
}

core::Vec2 Game::screenResolution() const { return {double(stage_->width()), double(stage_->height())}; }

core::Vec2 Game::applyWindowSize() {
  const core::Vec2 pixels = window_->drawableSize();
  core::Vec2 stage = window_->pointSize();
#ifdef __EMSCRIPTEN__
  // A page of fixed design size (the web edition) keeps it however large the
  // canvas is shown: the drawing buffer follows the page, the stage does not.
  if (!config_.fullscreen && !config_.resizable) stage = {double(config_.windowWidth), double(config_.windowHeight)};
#endif
  stage = {std::max(1.0, std::round(stage.x)), std::max(1.0, std::round(stage.y))};
  renderer_->setWindowSize(int(pixels.x), int(pixels.y));
  renderer_->setWindowScale(pixels.x > 0 ? pixels.x / stage.x : 1);
  return stage;
}

double Game::canvasScale() const {
  // The canvas is drawn as large as it is shown on the window, so that texts
  // and shapes come out sharp and pictures are scaled once.
  const core::Mat2D& m = gameObject_->globalMatrix();
  const double shown = std::sqrt(m.a * m.a + m.b * m.b) * zoom_;
  const double scale = std::max(shown, 1e-3) * renderer_->windowScale();
  // Never more pixels than the window it shows in, turned either way: a game
  // object shown larger (zoomed, or scaled for a window not yet refitted)
  // has its canvas scaled up, not a buffer larger than the screen.
  const core::Vec2 window = window_->drawableSize();
  const double canvasLong = std::max(canvasW_, canvasH_), canvasShort = std::min(canvasW_, canvasH_);
  if (window.x <= 0 || window.y <= 0 || canvasShort <= 0) return scale;
  const double most = std::min(std::max(window.x, window.y) / canvasLong, std::min(window.x, window.y) / canvasShort);
  return scale > most * (1 + 1e-9) ? most : scale;
}

void Game::fitCanvasToScreen() {
  if (!canvas_) return;
  const double want = canvasScale();
  if (std::abs(want - canvas_->scale()) < 1e-3 * want) return;
  canvas_ = renderer_->createScaledTarget(canvasW_, canvasH_, want);
  // The pictures on show change to the set that fits, in place.
  assets_->setShownScale(want);
  askForPictureSet();
}

void Game::askForPictureSet() {
  const int set = assets_->pictureScale();
  if (set == askedSet_) return;
  askedSet_ = set;
#ifdef __EMSCRIPTEN__
  // The page fetches a finer set it has not got (web/loader.js) and says when it is mounted.
  EM_ASM(
      {
        if (Module.vantrelWantFiner) Module.vantrelWantFiner($0);
      },
      set);
#endif
}

void Game::setFullscreen(bool on) {
  if (on == fullscreen_ || config_.keepWindow) return;
  fullscreen_ = on;
#ifndef __EMSCRIPTEN__
  // The browser page asks for full screen itself, on the player's next gesture.
  if (!config_.headless) SDL_SetWindowFullscreen(window_->sdl(), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
#endif
  handleWindowResized();
  fullscreenChanged_.emit();
}

void Game::handleWindowResized() {
  const core::Vec2 size = applyWindowSize();
  if (int(size.x) == stage_->width() && int(size.y) == stage_->height()) return;
  stage_->resize(int(size.x), int(size.y));
  traceWindow();
  resized_.emit();
}

void Game::traceWindow() const {
  // Where a windowed run can be checked from outside: the size the game was given.
  core::trace("window: " + std::to_string(stage_->width()) + "x" + std::to_string(stage_->height()) +
              (fullscreen_ ? " full screen" : ""));
}

core::Vec2 Game::canvasToStage(core::Vec2 p) const {
  return gameObject_->globalMatrix().apply({p.x * zoom_, p.y * zoom_});
}

core::Vec2 Game::stageToCanvas(core::Vec2 p) const {
  const core::Vec2 local = gameObject_->globalToLocal(p);
  return {local.x / zoom_, local.y / zoom_};
}

void Game::injectPointer(const core::PointerEvent& e) { pending_.push_back({Pending::Pointer, e, {}, false}); }
void Game::injectKey(const core::KeyEvent& e) { pending_.push_back({Pending::Key, {}, e, false}); }
void Game::injectFocus(bool gained) { pending_.push_back({Pending::Focus, {}, {}, gained}); }

void Game::pollWindowEvents() {
  // The browser sends no resize event of its own that SDL would pass on.
  if (!config_.headless && window_->fitToPage()) handleWindowResized();
#ifdef __EMSCRIPTEN__
  // A finer set the page fetched while the game went on is mounted: the
  // page counts each package it mounts (web/loader.js).
  const int mounted = EM_ASM_INT({ return Module.vantrelFinerMounted | 0; });
  if (mounted != finerPackages_) {
    finerPackages_ = mounted;
    assets_->refit();
  }
#endif
  if (pendingResize_) {
    SDL_SetWindowSize(window_->sdl(), int(pendingResize_->x), int(pendingResize_->y));
    pendingResize_.reset();
    handleWindowResized();  // a headless run drains the window's own events unread
  }
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    if (ev.type == SDL_QUIT) {
      running_ = false;
      continue;
    }
    if (config_.headless) continue;  // a scripted run takes input from its script only
    switch (ev.type) {
      case SDL_WINDOWEVENT:
        // Exposed, shown, moved between screens...: the window's pixels may be gone.
        renderer_->invalidate();
        if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) handleWindowResized();
        if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) injectFocus(false);
        if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) injectFocus(true);
        if (ev.window.event == SDL_WINDOWEVENT_LEAVE && !config_.mouseIsTouch) injectPointerLeave();
        break;
      case SDL_MOUSEMOTION:
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        if (ev.button.which == SDL_TOUCH_MOUSEID) break;  // fingers come as finger events
        core::PointerEvent p;
        // SDL gives positions in its window's points; the stage has its own size.
        int ww = 1, wh = 1;
        SDL_GetWindowSize(window_->sdl(), &ww, &wh);
        const double sx = double(stage_->width()) / std::max(ww, 1), sy = double(stage_->height()) / std::max(wh, 1);
        if (ev.type == SDL_MOUSEMOTION) {
          if (config_.mouseIsTouch && !(ev.motion.state & SDL_BUTTON_LMASK)) break;  // a finger has no hover
          p.phase = core::PointerPhase::Move;
          p.x = ev.motion.x * sx;
          p.y = ev.motion.y * sy;
        } else {
          p.phase = ev.type == SDL_MOUSEBUTTONDOWN ? core::PointerPhase::Press : core::PointerPhase::Release;
          p.x = ev.button.x * sx;
          p.y = ev.button.y * sy;
          p.button = ev.button.button == SDL_BUTTON_LEFT ? 1 : ev.button.button == SDL_BUTTON_RIGHT ? 3 : 2;
          if (config_.mouseIsTouch && p.button != 1) break;
        }
        p.touch = config_.mouseIsTouch;
        injectPointer(p);
        break;
      }
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        const core::Vec2 px{double(stage_->width()), double(stage_->height())};
        core::PointerEvent p;
        p.phase = ev.type == SDL_FINGERDOWN ? core::PointerPhase::Press
                  : ev.type == SDL_FINGERUP ? core::PointerPhase::Release
                                            : core::PointerPhase::Move;
        p.x = ev.tfinger.x * px.x;  // SDL gives 0..1 of the window
        p.y = ev.tfinger.y * px.y;
        p.touch = true;
        injectPointer(p);
        break;
      }
      case SDL_KEYDOWN:
        if (!ev.key.repeat) injectKey({keyName(ev.key.keysym.sym), true});
        break;
      case SDL_KEYUP: injectKey({keyName(ev.key.keysym.sym), false}); break;
      default: break;
    }
  }
}

void Game::applyInput() {
  std::vector<Pending> batch;
  batch.swap(pending_);
  for (const Pending& p : batch) {
    switch (p.kind) {
      case Pending::Pointer: {
        const core::Vec2 c = stageToCanvas({p.pointer.x, p.pointer.y});
        mouse_.moveTo(c.x, c.y);
        if (p.pointer.button == 1 || p.pointer.touch) {
          if (p.pointer.phase == core::PointerPhase::Press) mouse_.press();
          if (p.pointer.phase == core::PointerPhase::Release) mouse_.release();
        }
        stage_->handlePointer(p.pointer);
        break;
      }
      case Pending::Leave: mouse_.leave(); break;
      case Pending::Key:
        if (p.key.down)
          keys_.press(p.key.key);
        else
          keys_.release(p.key.key);
        break;
      case Pending::Focus:
        renderer_->invalidate();
        if (p.gained) {
          activated_.emit();
        } else {
          director_.setPaused(true);
          keys_.releaseAll();  // their releases will go to another window
        }
        break;
    }
  }
}

void Game::drawPointer() {
  if (!mouse_.shown()) return;
  gfx::Path arrow;
  arrow.moveTo(0, 0);
  arrow.lineTo(0, 13);
  arrow.lineTo(3.5, 10);
  arrow.lineTo(6, 15);
  arrow.lineTo(8, 14);
  arrow.lineTo(5.5, 9);
  arrow.lineTo(10, 9);
  arrow.close();
  const core::Mat2D at = core::Mat2D::translation(std::floor(mouse_.x) + 0.5, std::floor(mouse_.y) + 0.5);
  renderer_->fillPath(arrow, 0xFFFFFFFF, at);
  renderer_->strokePath(arrow, 1, 0xFF000000, at);
}

void Game::step(bool firstStep) {
  if (director_.applyPendingSwitch()) {
    // The new state holds what it uses; what the old one alone held goes.
    assets_->dropUnused();
    returnFreeHeap();
  }
  mouse_.beginFrame();
  keys_.beginFrame();
  // Before the input: a pause that a lost focus starts is traced as well.
  const bool wasPaused = director_.paused();
  applyInput();
  queue_.drain(kStep);
  tweens_->step(kStep);
  sound_->update(kStep);
  Frame frame{kStep, mouse_, keys_, director_.paused(), frame_, this, firstStep};
  director_.update(frame);
  if (director_.paused() != wasPaused) core::trace(director_.paused() ? "pause: on" : "pause: off");
  stage_->enterFrame();
  ++steps_;
}

void Game::drawFrame() {
  if (canvas_) {
    renderer_->setTarget(canvas_);
    renderer_->clear(background_);
    director_.render(*renderer_);
    drawPointer();
  }
  renderer_->setTarget(nullptr);
  renderer_->clear(0xFF000000);
  stage_->renderAll(*renderer_);
  // A skipped frame touches neither the window nor the browser's canvas, so
  // what is shown stays (a WebGL canvas is only cleared after it is drawn).
  if (renderer_->endFrame(capture_)) {
    renderer_->present();
    if (capture_) {
      captured_ = renderer_->readPixels(nullptr);
      capture_ = false;
    }
    window_->swap();
  }
}

void Game::runFrame(bool draw) {
  ++frame_;
  pollWindowEvents();

  // The display's frame time feeds a backlog that the game works off in
  // fixed steps, so the game runs 60 times a second whatever the display's
  // refresh; a long frame is made up with more steps, at most kMaxElapsed.
  double passed = 0;
  if (config_.headless) {
    // Frame number times dt, not a running sum, so the clock reads whole
    // milliseconds where it should (frame 30 at 1/60 s is 500 ms, not 499).
    stalled_ += pendingStall_;
    clock_.advance(double(frame_) * config_.fixedDt + stalled_ - clock_.seconds());
    passed = config_.fixedDt + pendingStall_;
  } else {
    const double now = clock_.seconds();
    passed = now - lastSeconds_;
    lastSeconds_ = now;
    // A vsync'd 60 Hz display wobbles around one step: count it as one.
    if (std::abs(passed - kStep) < 0.001) passed = kStep;
  }
  pendingStall_ = 0;
  // The first frame always steps, so the first state is made and drawn at once.
  backlog_ = frame_ == 1 ? kStep : std::min(backlog_ + std::max(passed, 0.0), kMaxElapsed);
  elapsed_ = kStep;

  if (updateBegins_) updateBegins_();
  const std::uint64_t t0 = SDL_GetPerformanceCounter();
  for (bool first = true; backlog_ >= kStep - kStepSlack; first = false) {
    backlog_ = std::max(backlog_ - kStep, 0.0);
    step(first);
  }
  const std::uint64_t t1 = SDL_GetPerformanceCounter();
  if (updateEnds_) updateEnds_();

  fitCanvasToScreen();
  if (draw) drawFrame();
  const double freq = double(SDL_GetPerformanceFrequency());
  timings_.update = double(t1 - t0) / freq;
  timings_.render = double(SDL_GetPerformanceCounter() - t1) / freq;
  // Nothing paces a headless run: wait for the rasteriser, or its queue grows without bound.
  if (config_.headless && draw) renderer_->finish();

  if (mouse_.systemCursorHidden() != cursorHidden_) {
    cursorHidden_ = mouse_.systemCursorHidden();
#ifdef __EMSCRIPTEN__
    // SDL only changes the cursor while the mouse is over the canvas: set it on the canvas itself.
    // clang-format off
    EM_ASM({ if (Module.canvas) Module.canvas.style.cursor = $0 ? 'none' : ''; }, cursorHidden_ ? 1 : 0);
    // clang-format on
#else
    SDL_ShowCursor(cursorHidden_ ? SDL_DISABLE : SDL_ENABLE);
#endif
  }
#ifndef __EMSCRIPTEN__
  // Natively, pace to the frame rate when the swap does not wait for the display.
  if (!config_.headless) {
    const double spent = clock_.seconds() - lastSeconds_;
    if (spent < 1.0 / kFrameRate - 0.002) SDL_Delay(Uint32((1.0 / kFrameRate - spent) * 1000));
  }
#endif
}

std::optional<gfx::Image> Game::takeCapture() {
  std::optional<gfx::Image> out;
  out.swap(captured_);
  return out;
}

nlohmann::json Game::dump() {
  nlohmann::json j;
  j["frame"] = frame_;
  j["clockMs"] = clock_.millis();
  j["paused"] = director_.paused();
  j["mouse"] = {{"x", mouse_.x}, {"y", mouse_.y}, {"pressed", mouse_.pressed()}};
  if (dumpProvider_) j["game"] = dumpProvider_();
  return j;
}

}  // namespace fw
