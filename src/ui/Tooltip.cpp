#include "ui/Tooltip.h"

#include <cmath>
#include <stdexcept>

#include "rt/Shape.h"
#include "rt/Stage.h"
#include "rt/TextField.h"
#include "shell/GlobalVars.h"
#include "tween/Manager.h"

namespace {

// Adding and removing the move listener must use the same key, or removeTip would leave it on the
// stage.
constexpr const char* kMoveKey = "tooltip";

// The classes the game marks its tips with.
constexpr const char* kStyles =
    ".achivementH1 { font-size: 18; color: #C0FF5E; }"
    ".achivementH2 { font-size: 12; }"
    ".achievementDescP { color: #FFD800; }"
    ".notShared { color: #FF0000; }"
    ".shared { color: #00FF00; }"
    ".clickToShareTxt { font-size: 13; color: #FF0000; }";

}  // namespace

int roundPixel(double v) { return int(std::floor(v + 0.5)); }

std::shared_ptr<tooltip> tooltip::Kesto_TT() { return keys::menuTooltip.as<tooltip>(); }

std::shared_ptr<tooltip> tooltip::createToolTip(tween::Manager& tweens, rt::DisplayObjectContainer& myRoot,
                                                const TooltipFont& font, double tipAlpha, const std::string& tipShape,
                                                bool advRendering) {
  if (auto existing = Kesto_TT()) return existing;
  static const TipCreator token;
  auto tip = std::make_shared<tooltip>(&token, tweens, myRoot, font, tipAlpha, tipShape, advRendering);
  keys::menuTooltip.set(tip);
  return tip;
}

tooltip::tooltip(const TipCreator* token, tween::Manager& tweens, rt::DisplayObjectContainer& myRoot,
                 const TooltipFont& font, double tipAlpha, const std::string& tipShape, bool advRendering)
    : tweens_(&tweens), _font(font), _root(&myRoot), _tipAlpha(tipAlpha), _userTip(tipShape), _adv(advRendering) {
  if (!token || !font.renderer)
    throw std::logic_error(
        "Kesto_ToolTip class must be instantiated with static method Kesto_ToolTip.createToolTip() method.");
  _ds.distance = 3;
  _ds.angle = 45;
  _ds.color = 0x000000;
  _ds.alpha = 0.7;
  _ds.blurX = _ds.blurY = 2;
  _ds.strength = 1;
  _ds.quality = 3;

  _format.font = font.name;
  _format.size = 8;
  _format.color = 0xFFFFFFFF & 0xFFFFFF;  // the runtime keeps the low 24 bits

  _tipText = std::make_shared<rt::TextField>(*font.renderer);
  _tipText->mouseEnabled = false;
  _tipText->selectable = false;
  _tipText->smoothing = true;  // advanced anti-aliasing, whatever the flag says
  _tipText->setDefaultFormat(_format);
  _tipText->setAutoSize(true);
  _tipText->setWordWrap(false);
  _css.parseCss(kStyles);
  _tipText->setStyleSheet(_css);

  _outline = std::make_shared<rt::Shape>();
  _outline->mouseEnabled = false;
  // Only the outline is a child from the start; addTip adds the text later, when there is
  // something to show.
  addChild(_outline);
  mouseEnabled = false;
  mouseChildren = false;
}

// The stage may go first at the end of the run: the move handler holds the tip weakly instead.
tooltip::~tooltip() = default;

rt::Stage* tooltip::stageOf() const {
  // The root may be the stage itself; otherwise the result is null for as long as the root is not
  // on a stage, and addTip then skips placing and subscribing.
  if (auto* s = dynamic_cast<rt::Stage*>(_root)) return s;
  return _root->stage();
}

void tooltip::tipShape(const std::string& shape) {
  if (shape != ROUND_TIP && shape != SQUARE_TIP)
    throw std::invalid_argument("Invalid tip shape \"" + shape + "\" specified at Kesto_ToolTip.tipShape.");
  _userTip = shape;
}

void tooltip::drawOutline(double w, double h) {
  gfx::Path p;
  if (_userTip == ROUND_TIP) {
    constexpr int steps = 10;
    p.moveTo(0, -13.42);
    p.lineTo(0, -2);
    p.lineTo(10.52, -15.7);
    p.curveTo(13.02, -18.01, 13.02, -22.65, steps);
    p.lineTo(13.02, -16 - h);
    p.curveTo(13.23, -25.23 - h, 3.1, -25.23 - h, steps);
    p.lineTo(-w, -25.23 - h);
    p.curveTo(-w - 7, -25.23 - h, -w - 7, -16 - h, steps);
    p.lineTo(-w - 7, -22.65);
    p.curveTo(-w - 7, -13.42, -w, -13.42, steps);
  } else {
    // For text 100 by 20 the box runs from -55 to 55 across and from -42 to -16 down, and its
    // tail, 12 wide at the base, ends at the origin.
    const double half = w / 2 + 5;
    p.moveTo(-half, -16);
    p.lineTo(-half, -(22 + h));
    p.lineTo(half, -(22 + h));
    p.lineTo(half, -16);
    p.lineTo(6, -16);
    p.lineTo(0, 0);
    p.lineTo(-6, -16);
    p.lineTo(-half, -16);
  }
  p.close();
  // The opacity becomes the top byte of the fill colour: 0.5 gives 127.5, rounded to 128.
  const auto alphaByte = std::uint32_t(std::lround(std::clamp(_tipAlpha, 0.0, 1.0) * 255));
  _outline->fill(p, (alphaByte << 24) | (_tipColor & 0xFFFFFF), false);
}

void tooltip::addTip(const std::string& words, std::uint32_t tipColor, std::uint32_t, double) {
  _tipColor = tipColor & 0xFFFFFF;
  rt::Stage* stage = stageOf();
  if (stage) stage->addChild(shared_from_this());

  _tipText->setHtmlText(words);
  const double w = _tipText->textWidth(), h = _tipText->textHeight();
  if (_userTip != ROUND_TIP && _userTip != SQUARE_TIP)
    throw std::logic_error("Undefined tool tip shape in Kesto_ToolTip!");
  drawOutline(w, h);

  if (stage) {
    x = stage->pointer().x;
    y = stage->pointer().y;
  }
  // A new tip starts unturned; the next pointer move turns it if it must.
  scaleX = scaleY = 1;
  _tipText->scaleX = _tipText->scaleY = 1;
  filters = {_ds};

  const bool round = _userTip == ROUND_TIP;
  _orgX = round ? roundPixel(-w) : roundPixel(-w / 2) - 2;
  _orgY = roundPixel(-21 - h);
  _tipText->x = _orgX;
  _tipText->y = _orgY;
  addChild(_tipText);
  // Turned at once where it would cross an edge: the pointer may rest where it came in.
  turnAtEdges(y);

  _tipShowing = true;
  // A tip that replaces one still fading in starts its own fade from 0.
  fade_.kill();
  alpha = 0;
  fade_ = tweens_->to(tween::Target::of(std::static_pointer_cast<DisplayObject>(shared_from_this())),
                      {{tween::number("alpha", alpha), 1.0}}, {.duration = 0.5, .delay = 0.5});

  if (stage && !subscribedStage_) {
    stage->addEventListener(rt::EventType::MouseMove, kMoveKey,
                            [self = std::weak_ptr<DisplayObject>(shared_from_this())](const rt::Event& e) {
                              if (auto tip = std::static_pointer_cast<tooltip>(self.lock()))
                                tip->onTipMove(e.stageX, e.stageY);
                            });
    subscribedStage_ = stage;
  }
}

void tooltip::onTipMove(double stageX, double stageY) {
  x = roundPixel(stageX);
  y = roundPixel(stageY - 2);
  turnAtEdges(stageY);
  // Pointer moves reach the stage before the frame is drawn, so the tip is
  // drawn at its new place in the very frame that sees the move.
}

void tooltip::turnAtEdges(double stageY) {
  const bool round = _userTip == ROUND_TIP;
  // The outline and text, unturned and without the shadow: where the balloon
  // would reach past the top or left edge of the canvas.
  const core::Rect bounds = localBounds();
  if (y + bounds.y < 0) {
    scaleY = -1;
    _tipText->scaleY = -1;
    _tipText->y = round ? -18 : -16;
    y = roundPixel(stageY + 5);
  } else {
    scaleY = 1;
    _tipText->scaleY = 1;
    _tipText->y = _orgY;
  }
  if (round && x + bounds.x < 0) {
    scaleX = -1;
    _tipText->scaleX = -1;
    _tipText->x = 5;
  } else {
    scaleX = 1;
    _tipText->scaleX = 1;
    _tipText->x = _orgX;
  }
}

void tooltip::removeTip() {
  if (!_tipShowing) return;
  _tipShowing = false;
  _tipText->setHtmlText("");
  if (subscribedStage_) {
    subscribedStage_->removeEventListener(rt::EventType::MouseMove, kMoveKey);
    // Cleared so that the next addTip subscribes again.
    subscribedStage_ = nullptr;
  }
  removeChild(_tipText);
  _outline->clear();
  if (parent()) parent()->removeChild(shared_from_this());
}
