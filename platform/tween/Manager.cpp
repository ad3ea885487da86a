#include "tween/Manager.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "tween/Tween.h"

namespace tween {

namespace {

constexpr double kSlack = 1e-9;  // see Tween.cpp

void require(bool ok, const char* what) {
  if (!ok) throw std::invalid_argument(std::string("tween: ") + what);
}

bool finiteNonNegative(double v) { return std::isfinite(v) && v >= 0; }

}  // namespace

namespace {
// A game keeps a few dozen tweens at most: room for them from the start, so
// a busy frame (a pocketing's, a score's) does not grow the lists mid-shot.
constexpr std::size_t kRoomForTweens = 64;
}  // namespace

Manager::Manager() {
  tweens_.reserve(kRoomForTweens);
  stepping_.reserve(kRoomForTweens);
}
Manager::~Manager() = default;

TweenHandle Manager::to(Target target, std::vector<To> properties, Options options) {
  require(finiteNonNegative(options.duration), "duration must be a finite number of seconds >= 0");
  require(finiteNonNegative(options.delay), "delay must be a finite number of seconds >= 0");
  require(options.repeat >= -1, "repeat must be -1 (endless) or a count >= 0");
  auto tween = std::make_shared<detail::Tween>();
  for (To& to : properties) {
    require(static_cast<bool>(to.property.get) && static_cast<bool>(to.property.set),
            "a property needs a getter and a setter");
    require(std::isfinite(to.end), "end values must be finite");
    tween->channels.push_back(detail::Channel{std::move(to.property), 0, to.end, true});
  }
  tween->target = std::move(target);
  tween->delayLeft = options.delay;
  tween->options = std::move(options);
  tweens_.push_back(tween);
  ++made_;
  return TweenHandle(tween);
}

TweenHandle Manager::delayedCall(double seconds, std::function<void()> call) {
  Options options;
  options.delay = seconds;
  options.onComplete = std::move(call);
  return to(Target(), {}, std::move(options));
}

void Manager::step(double seconds) {
  if (inStep_) return;
  if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
  // A callback that throws must not leave the manager stuck in a step.
  struct StepScope {
    Manager& m;
    explicit StepScope(Manager& manager) : m(manager) { m.inStep_ = true; }
    ~StepScope() {
      m.stepping_.clear();
      m.inStep_ = false;
      m.forgetEnded();
    }
  } scope(*this);
  // Callbacks may add to or empty tweens_, so walk a copy; the copy also keeps
  // each tween (and the callback running) alive until the step is over.
  stepping_ = tweens_;
  // Tweens due at the start of the step (made since the last one, or whose
  // delay ran out exactly then) read their start values before anything
  // moves, so they start from what the last frame showed. Tweens whose delay
  // runs out within the step start in turn, from the values at that point.
  for (const auto& tween : stepping_) {
    const bool due = tween->phase == detail::Phase::Delayed && tween->delayLeft <= kSlack;
    if (due && !tween->paused && tween->target.alive()) startIfDue(*tween, 0);
  }
  for (const auto& tween : stepping_) advance(*tween, seconds);
}

// Counts the delay down by `seconds` and starts the tween if it has run out;
// returns the running time left over in this step.
double Manager::startIfDue(detail::Tween& tween, double seconds) {
  tween.delayLeft -= seconds;
  if (tween.delayLeft > kSlack) return 0;
  const double leftOver = std::max(0.0, -tween.delayLeft);
  tween.delayLeft = 0;
  // Getters never see their object die under them.
  auto keepAlive = tween.target.lock();
  start(tween);
  return leftOver;
}

void Manager::advance(detail::Tween& tween, double seconds) {
  using detail::Phase;
  if (tween.phase != Phase::Delayed && tween.phase != Phase::Running) return;
  if (!tween.target.alive()) {
    tween.phase = Phase::Killed;  // dropped silently
    return;
  }
  if (tween.paused) return;
  double run = seconds;
  if (tween.phase == Phase::Delayed) {
    run = startIfDue(tween, seconds);
    if (tween.phase != Phase::Running) return;
  }

  bool ended;
  {
    auto keepAlive = tween.target.lock();  // nor do setters
    ended = tween.advance(run);
  }
  if (tween.options.onUpdate) tween.options.onUpdate();
  // onUpdate may have killed or paused it, or destroyed its target.
  if (tween.phase != Phase::Running) return;
  if (!tween.target.alive()) {
    tween.phase = Phase::Killed;
    return;
  }
  if (!ended || tween.paused) return;
  tween.phase = Phase::Finished;
  if (auto done = std::move(tween.options.onComplete)) done();
}

void Manager::start(detail::Tween& tween) {
  tween.readStartValues();
  tween.phase = detail::Phase::Running;
  if (!tween.options.overwrite || tween.target.key() == nullptr) return;
  for (const auto& other : tweens_) {
    if (other.get() == &tween || other->phase != detail::Phase::Running) continue;
    if (other->target.key() != tween.target.key()) continue;
    for (detail::Channel& theirs : other->channels) {
      if (theirs.driven && tween.drives(theirs.property.name)) theirs.driven = false;
    }
  }
}

Manager::PauseToken Manager::pauseAll() {
  PauseToken token;
  for (const auto& t : tweens_) {
    if (!t->live() || t->paused) continue;
    t->paused = true;
    token.paused_.push_back(t);
  }
  return token;
}

void Manager::PauseToken::merge(PauseToken other) {
  for (auto& t : other.paused_) paused_.push_back(std::move(t));
}

void Manager::resume(PauseToken& token) {
  for (const auto& weak : token.paused_)
    if (auto t = weak.lock()) t->paused = false;
  token.paused_.clear();
}

void Manager::resumeAll() {
  for (const auto& t : tweens_) t->paused = false;
}

void Manager::killAll() {
  for (const auto& t : tweens_)
    if (t->phase == detail::Phase::Delayed || t->phase == detail::Phase::Running) t->phase = detail::Phase::Killed;
  tweens_.clear();
}

void Manager::killTweensOf(const void* key) {
  if (key == nullptr) return;
  for (const auto& t : tweens_)
    if (t->target.key() == key && (t->phase == detail::Phase::Delayed || t->phase == detail::Phase::Running))
      t->phase = detail::Phase::Killed;
  forgetEnded();
}

void Manager::forgetEnded() {
  std::erase_if(tweens_, [](const std::shared_ptr<detail::Tween>& t) {
    return t->phase == detail::Phase::Finished || t->phase == detail::Phase::Killed;
  });
}

bool Manager::exists() const {
  return std::any_of(tweens_.begin(), tweens_.end(), [](const auto& t) { return t->live(); });
}

std::size_t Manager::count() const {
  return static_cast<std::size_t>(
      std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return t->live(); }));
}

}  // namespace tween
