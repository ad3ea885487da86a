// Drawing only what changed: the frame's calls against those of the last
// frame drawn, and a replay limited to the rectangles that differ.
#include <algorithm>
#include <cmath>

#include "gfx/RecordingRenderer.h"

namespace gfx {

namespace {
// Pixels around a call's bounds that it may still touch: the antialiased
// rim of fills, and rounding of the rasteriser's pixel centres.
constexpr double kMargin = 2;
// A change over more of a target than this is drawn in full: the limit saves little there.
constexpr double kFullShare = 0.5;

Rect unite(const Rect& a, const Rect& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  const double x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  return {x0, y0, std::max(a.x + a.w, b.x + b.w) - x0, std::max(a.y + a.h, b.y + b.h) - y0};
}

// Whole pixels covering r, grown by the margin.
Rect covering(double x0, double y0, double x1, double y1) {
  x0 = std::floor(x0 - kMargin), y0 = std::floor(y0 - kMargin);
  return {x0, y0, std::ceil(x1 + kMargin) - x0, std::ceil(y1 + kMargin) - y0};
}
}  // namespace

Rect RecordingRenderer::pixelBounds(const Vec2* corners, int n, double grow) const {
  const double k = target_ ? target_->scale() : inner_->windowScale();
  double x0 = corners[0].x, y0 = corners[0].y, x1 = x0, y1 = y0;
  for (int i = 1; i < n; ++i) {
    x0 = std::min(x0, corners[i].x), y0 = std::min(y0, corners[i].y);
    x1 = std::max(x1, corners[i].x), y1 = std::max(y1, corners[i].y);
  }
  if (!std::isfinite(x0 + y0 + x1 + y1)) return {-1e9, -1e9, 2e9, 2e9};  // cannot tell: everywhere
  return covering((x0 - grow) * k, (y0 - grow) * k, (x1 + grow) * k, (y1 + grow) * k);
}

Vec2 RecordingRenderer::pixelSize(const RenderTargetPtr& t) const {
  if (t) return {double(t->width()), double(t->height())};
  const Vec2 units = inner_->windowSize();
  const double k = inner_->windowScale();
  return {std::round(units.x * k), std::round(units.y * k)};
}

double RecordingRenderer::pixelArea(const RenderTargetPtr& t) const {
  const Vec2 size = pixelSize(t);
  return size.x * size.y;
}

void RecordingRenderer::note(const Rect& bounds, std::uint64_t source) {
  const std::uint64_t value = call_.value();
  frame_.add(value);
  notes_.push_back({value, bounds, 0, source, 0, commands_.back().index()});
  call_ = {};
}

void RecordingRenderer::noteTarget(const RenderTargetPtr& target) {
  note();
  notes_.back().target = target ? target->texture()->serial() : 0;
  notes_.back().pixels = pixelArea(target);
}

RenderStats RecordingRenderer::stats() const {
  RenderStats s = inner_->stats();
  s.pixelsRedrawn = pixelsRedrawn_;
  s.windowPixelsRedrawn = windowPixelsRedrawn_;
  return s;
}

void RecordingRenderer::resetStats() {
  inner_->resetStats();
  pixelsRedrawn_ = windowPixelsRedrawn_ = 0;
}

void RecordingRenderer::countFull() {
  std::unordered_set<std::uint64_t> counted;
  const Note* on = &startNote_;
  auto count = [&](const Note& t) {
    if (!counted.insert(t.target).second) return;
    pixelsRedrawn_ += std::uint64_t(t.pixels);
    if (!t.target) windowPixelsRedrawn_ += std::uint64_t(t.pixels);
  };
  for (const Note& n : notes_) {
    if (n.kind == kindOf<SetTarget>()) {
      on = &n;
    } else if (n.kind == kindOf<ScaleAlpha>()) {
      count(n);
    } else if (n.kind != kindOf<SetClip>()) {
      count(*on);
    }
  }
}

Rect RecordingRenderer::sourceChange(std::size_t i, const std::unordered_map<std::uint64_t, Area>& areas,
                                     double k) const {
  const Note& n = notes_[i];
  const auto it = areas.find(n.source);
  if (it == areas.end()) return {};  // not drawn this frame: as it was
  const Area& a = it->second;
  // Read before its last drawing this frame (the content of another moment), or changed all over.
  if (a.last > i || a.full || (a.passes && !a.rect.empty()) || (!a.cleared && !a.steady)) return n.bounds;
  if (!a.cleared && a.steady) {
    const auto s = steady_.find(n.source);
    if (s == steady_.end() || s->second < settleFramesOf(n.source)) return n.bounds;
  }
  if (a.rect.empty()) return {};
  const auto& c = std::get<DrawImage>(commands_[i]);
  // A smooth draw blends each texel with its neighbours.
  const double grow = c.smooth ? 1 : 0;
  const Rect changed = intersect({a.rect.x - grow, a.rect.y - grow, a.rect.w + 2 * grow, a.rect.h + 2 * grow}, c.src);
  if (changed.empty()) return {};
  const double x0 = changed.x - c.src.x, y0 = changed.y - c.src.y, x1 = x0 + changed.w, y1 = y0 + changed.h;
  const Vec2 corners[4] = {c.m.apply({x0, y0}), c.m.apply({x1, y0}), c.m.apply({x1, y1}), c.m.apply({x0, y1})};
  double lx = corners[0].x, ly = corners[0].y, hx = lx, hy = ly;
  for (const Vec2& p : corners)
    lx = std::min(lx, p.x), ly = std::min(ly, p.y), hx = std::max(hx, p.x), hy = std::max(hy, p.y);
  return intersect(n.bounds, covering(lx * k, ly * k, hx * k, hy * k));
}

bool RecordingRenderer::findChanges(std::unordered_map<std::uint64_t, Area>& areas) {
  const std::size_t n = notes_.size(), m = lastNotes_.size();
  if (n != commands_.size()) return false;
  const std::size_t setTarget = kindOf<SetTarget>(), setClip = kindOf<SetClip>(), clear = kindOf<Clear>(),
                    shader = kindOf<ApplyShader>(), fade = kindOf<ScaleAlpha>(), image = kindOf<DrawImage>();
  // The calls the two frames share at their start and end, in kind and target;
  // between them, calls drawn in place of others (sprites come and go).
  auto alike = [](const Note& a, const Note& b) { return a.kind == b.kind && a.target == b.target; };
  std::size_t head = 0, tail = 0;
  while (head < n && head < m && alike(notes_[head], lastNotes_[head])) ++head;
  while (tail < n - head && tail < m - head && alike(notes_[n - 1 - tail], lastNotes_[m - 1 - tail])) ++tail;
  auto drawing = [&](const Note& c) {
    return c.kind != setTarget && c.kind != setClip && c.kind != clear && c.kind != shader && c.kind != fade;
  };
  Rect gone;  // where the last frame's calls in between drew
  for (std::size_t j = head; j < m - tail; ++j) {
    if (!drawing(lastNotes_[j])) return false;  // the targets or clips changed
    gone = unite(gone, lastNotes_[j].bounds);
  }
  for (std::size_t i = head; i < n - tail; ++i)
    if (!drawing(notes_[i])) return false;
  auto areaOf = [&](std::uint64_t serial, const RenderTargetPtr& t) -> Area& {
    Area& a = areas[serial];
    a.target = t;
    return a;
  };
  // Where each target is drawn on for the last time this frame.
  std::uint64_t onSerial = startNote_.target;
  areaOf(onSerial, startTarget_);
  for (std::size_t i = 0; i < n; ++i) {
    const Note& c = notes_[i];
    if (c.kind == setTarget) {
      onSerial = c.target;
      areaOf(onSerial, std::get<SetTarget>(commands_[i]).target);
    } else if (c.kind == fade) {
      areaOf(c.target, std::get<ScaleAlpha>(commands_[i]).target).last = i;
    } else if (c.kind != setClip) {
      areas[onSerial].last = i;
    }
  }
  Area* on = &areas[startNote_.target];
  double k = on->target ? on->target->scale() : inner_->windowScale();
  auto change = [&](const Rect& r) {
    if (r.empty()) return;
    on->rect = unite(on->rect, r);
    on->steady = false;
  };
  for (std::size_t i = 0; i <= n; ++i) {
    if (i == head) change(gone);  // on the target the calls in between draw on
    if (i == n) break;
    const Note& c = notes_[i];
    const bool between = i >= head && i < n - tail;
    const Note* was = between ? nullptr : &lastNotes_[i < head ? i : i + m - n];
    const bool same = was && c.value == was->value;
    if (c.kind == setTarget) {
      on = &areas[c.target];
      k = on->target ? on->target->scale() : inner_->windowScale();
      continue;
    }
    if (c.kind == fade) {
      // A fade covers the whole target: one that is drawn again only in part is drawn in full.
      Area& faded = areas[c.target];
      faded.seen = true;  // faded before any clear: it builds on its last content
      faded.passes = true;
      if (!same) faded.steady = false, faded.full = true;
      continue;
    }
    if (c.kind == setClip) {
      if (!same) on->full = true;  // what follows is cut otherwise
      continue;
    }
    // The first drawing on a target tells whether it starts afresh.
    if (!on->seen) on->seen = true, on->cleared = c.kind == clear;
    if (c.kind == clear || c.kind == shader) {
      // A pass that reads around each pixel spreads any change: its target is drawn in full.
      if (c.kind == shader && !std::get<ApplyShader>(commands_[i]).parameters.ownPixelOnly) on->passes = true;
      if (!same) on->full = true, on->steady = false;
      continue;
    }
    if (!same) change(was ? unite(c.bounds, was->bounds) : c.bounds);
    if (same && c.kind == image) change(sourceChange(i, areas, k));
  }
  return true;
}

std::unordered_map<std::uint64_t, RecordingRenderer::TargetCalls> RecordingRenderer::callsByTarget() const {
  std::unordered_map<std::uint64_t, Digest> digests;
  std::unordered_map<std::uint64_t, TargetCalls> calls;
  const bool commands = notes_.size() == commands_.size();
  std::uint64_t on = startNote_.target;
  for (std::size_t i = 0; i < notes_.size(); ++i) {
    const Note& n = notes_[i];
    if (n.kind == kindOf<SetTarget>()) {
      on = n.target;
    } else if (n.kind == kindOf<ScaleAlpha>()) {
      digests[n.target].add(n.value);
      TargetCalls& c = calls[n.target];
      c.fade *= commands ? std::clamp(double(std::get<ScaleAlpha>(commands_[i]).factor), 0.0, 1.0) : 1.0;
      ++c.steps;
    } else {
      digests[on].add(n.value);
      // A fill blends twice at most where it lands (its cover, then its rim).
      const bool fill = n.kind == kindOf<FillPath>() || n.kind == kindOf<StrokePath>();
      if (n.kind != kindOf<SetClip>()) calls[on].steps += fill ? 2 : 1;
    }
  }
  for (const auto& [serial, d] : digests) calls[serial].digest = d.value();
  return calls;
}

std::uint64_t RecordingRenderer::settleFramesOf(std::uint64_t serial) const {
  // Each channel of each pixel goes d -> G(d) a frame, G the fade (floor of
  // d x f) and the blends after it: G never decreases with d, so d moves one
  // way to a fixed point, a step at least each frame it moves. Its distance
  // e from there shrinks as e -> f e + E (E: a unit of rounding a fade or a
  // blend): below 1 + E / (1 - f) after ln 255 / ln (1 / f) frames, then one
  // step a frame at most that many more.
  const auto it = callsOn_.find(serial);
  if (it == callsOn_.end() || it->second.fade > 0.95) return kSettleFrames;
  const TargetCalls& c = it->second;
  const double f = std::max(c.fade, 1e-3);
  const double frames = std::ceil(std::log(255.0) / std::log(1 / f)) + std::ceil(c.steps / (1 - f)) + 1;
  return std::min(kSettleFrames, std::uint64_t(frames));
}

void RecordingRenderer::countSteadyInFull() {
  std::unordered_map<std::uint64_t, std::uint64_t> counts;
  if (frameKnown_ && lastKnown_) {
    for (const std::uint64_t serial : building_) {
      if (unsettled_.count(serial)) continue;
      const auto now = callsOn_.find(serial), was = lastCallsOn_.find(serial);
      if (now == callsOn_.end() || was == lastCallsOn_.end() || now->second.digest != was->second.digest) continue;
      const auto s = steady_.find(serial);
      counts[serial] = s == steady_.end() ? 1 : s->second + 1;
    }
  }
  steady_.swap(counts);  // the others are counted again from here
}

bool RecordingRenderer::windowCleared() const {
  std::uint64_t on = startNote_.target;
  for (const Note& n : notes_) {
    if (n.kind == kindOf<SetTarget>()) {
      on = n.target;
    } else if (on == 0 && n.kind != kindOf<SetClip>() && n.kind != kindOf<ScaleAlpha>()) {
      return n.kind == kindOf<Clear>();
    }
  }
  return false;
}

void RecordingRenderer::directWindow(bool full) {
  // Two frames drawn in full running: the next one most likely is too, and
  // builds on neither, so the window's canvas and its copy are left out.
  const bool direct = full && lastWindowFull_;
  inner_->drawWindowDirect(direct);
  windowCanvasStale_ = direct;
  lastWindowFull_ = full;
}

bool RecordingRenderer::replayChanges(bool& drew) {
  std::unordered_map<std::uint64_t, Area> areas;
  if (!findChanges(areas)) return false;
  for (auto& [serial, a] : areas) {
    const double pixels = pixelArea(a.target);
    if (!a.cleared) {
      // Builds on its last content: drawn as it is, all over, until the same
      // calls have settled its pixels (then drawing it again changes nothing).
      const bool steady = a.steady && !unsettled_.count(serial);
      const bool settled = steady && steady_[serial] >= settleFramesOf(serial);
      a.mode = a.seen && !settled ? Area::Full : Area::Skip;
      if (a.seen) steady_[serial] = steady ? steady_[serial] + 1 : 0;
      if (a.mode == Area::Skip) continue;
    } else if (a.full || (a.passes && !a.rect.empty())) {
      a.mode = Area::Full;
    } else {
      const Vec2 size = pixelSize(a.target);
      a.rect = intersect(a.rect, {0, 0, size.x, size.y});
      a.mode = a.rect.empty() ? Area::Skip : a.rect.w * a.rect.h > kFullShare * pixels ? Area::Full : Area::Limited;
    }
  }
  drew = std::any_of(areas.begin(), areas.end(), [](const auto& a) { return a.second.mode != Area::Skip; });
  const auto window = areas.find(0);
  const bool windowFull = window != areas.end() && window->second.cleared && window->second.mode == Area::Full;
  // After a frame drawn straight to the window, its canvas holds an older frame: drawn again in full.
  if (drew && windowCanvasStale_ && window != areas.end()) window->second.mode = Area::Full;
  directWindow(windowFull);
  for (const auto& [serial, a] : areas) {
    const double pixels = pixelArea(a.target);
    const double drawn = a.mode == Area::Full ? pixels : a.mode == Area::Limited ? a.rect.w * a.rect.h : 0;
    pixelsRedrawn_ += std::uint64_t(drawn);
    if (!serial) windowPixelsRedrawn_ += std::uint64_t(drawn);
  }
  if (!drew) {
    commands_.clear();
    startTarget_ = target_;
    startClip_ = clip_;
    return true;
  }
  // The replay: calls on skipped targets left out, limited targets drawn under their rectangle.
  Renderer& r = *inner_;
  if (r.target() != startTarget_) r.setTarget(startTarget_);
  if (!(r.clip() == startClip_)) r.setClip(startClip_);
  bool limited = false;
  auto enter = [&](const Area& a) {
    if (a.mode == Area::Limited) limited = r.limitDrawing(a.target, a.rect) || limited;
  };
  const Area* on = &areas[startNote_.target];
  enter(*on);
  for (std::size_t i = 0; i < commands_.size(); ++i) {
    const Note& n = notes_[i];
    if (n.kind == kindOf<SetTarget>()) {
      on = &areas[n.target];
      if (on->mode != Area::Skip) replay(commands_[i]), enter(*on);
    } else if (n.kind == kindOf<ScaleAlpha>()) {
      if (areas[n.target].mode != Area::Skip) replay(commands_[i]);
    } else if (on->mode != Area::Skip) {
      replay(commands_[i]);
    }
  }
  if (limited) r.limitDrawing(nullptr, {});
  commands_.clear();
  startTarget_ = target_;
  startClip_ = clip_;
  return true;
}

}  // namespace gfx
