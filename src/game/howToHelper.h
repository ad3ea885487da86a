#pragma once
// The device edition's first-game tutorial: an overlay over the table that
// shows pages of text (each waits for a tap), points at what it explains and
// switches the board's HUD buttons, shot input, SHOOT and time bar off and on
// around them. Three parts, each shown until the player has gone through it
// once: the intro (aim, gauge, SHOOT), the first-shot feedback (Classic) and
// the Survival rules. The store's `showHowTo` remembers which are done. It
// holds no game-level pause, so it ends none: a dialog over a page keeps its own.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "fw/Group.h"
#include "fw/Sprite.h"
#include "fw/Text.h"
#include "game/howToPages.h"
#include "game/tutorialHost.h"
#include "rt/DisplayObject.h"
#include "tween/TweenHandle.h"
#include "ui/uiKit.h"

namespace store {
class SharedObject;
}
namespace fw {
class Game;
}

class howToHelper : public fw::Group {
 public:
  // The parts, by their index in `showHowTo`.
  enum part { intro = 0, firstShotFeedback = 1, survivalRules = 2 };
  static constexpr double kFadeSeconds = 0.5;
  static constexpr double kMaskAlpha = 0.5;

  howToHelper(fw::Game& game, std::unique_ptr<tutorialHost> parent);
  ~howToHelper() override;

  // True once the player has gone through that part (a missing or damaged
  // list counts as nothing seen).
  static bool seen(part p);

  std::unique_ptr<tutorialHost> _parent;
  int executionStage = 0;
  bool transitOk = false;
  std::string hotToHelpMsg;
  std::shared_ptr<store::SharedObject> so;
  fw::SpritePtr _cursor, _mask;
  fw::TextPtr _titleText, _infoText;
  tween::TweenHandle _tween;

  // Entry points the boards call; the steps that follow are those of
  // howToPages.h, walked by the taps.
  void executeHelp();
  void firstShotFeedbackScreen();
  void surviveBoardRules1();

  void mouseDownEvent(const rt::Event& e);
  void mouseMoveEvent(const rt::Event& e) {}
  void mouseUpEvent(const rt::Event& e);

  // Where the tutorial stands, for headless dumps.
  nlohmann::json dump() const;

  // Everything moves by tweens.
  void update(fw::Frame& frame) override {}

 private:
  void run(const howTo::step* step);
  void apply(howTo::act a);
  void showPage(const howTo::step& step);
  void movePointer(const howTo::pointerPath& path);
  void setPage(const std::string& text, std::function<void()> whenShown = nullptr);
  void fadeMaskIn(std::function<void()> then);
  void removePage();
  void addCursor();
  void removeCursor();
  void stopCursor();
  void cursorTo(double x, double y, double seconds, std::function<void()> then);
  void sweepCursorX(double toX, double seconds);
  void rockCursor(core::Vec2 to, double seconds);
  void circleCursor();
  void fadeMaskOut();
  void markSeen(part p);
  void listenToRelease(bool on);
  void unsubscribeAll();

  bool classic() const;
  tween::Manager& tweens();
  fw::Game& game_;
  double cursorTurn_ = 0;
  tween::TweenHandle titleFade_, infoFade_, maskFade_;
  std::string listenerKey_;
  rt::DisplayObjectContainer* stage_ = nullptr;
  std::weak_ptr<rt::DisplayObject> displayAlive_;
  LifeToken life_;
};
using howToHelperPtr = std::shared_ptr<howToHelper>;
