#pragma once
// The web edition's hover tip: a dark balloon with a pointed tail beside the
// pointer, showing plain or html text. One object for the whole run, made
// through createToolTip and kept on the stage above everything else while a
// tip is up; it fades in after a short delay, follows the pointer and turns
// over at the top and left edges of the canvas.
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>

#include "rt/DisplayObject.h"
#include "rt/Filters.h"
#include "rt/HtmlText.h"
#include "shell/Keys.h"
#include "shell/tipDisplay.h"
#include "tween/TweenHandle.h"

namespace gfx {
class TextRenderer;
}
namespace rt {
class Shape;
class TextField;
}  // namespace rt
namespace tween {
class Manager;
}

// An embedded font: the file the text is drawn with and the renderer that draws it.
struct TooltipFont {
  gfx::TextRenderer* renderer = nullptr;
  std::string name;  // "" = the default font
};

class tooltip : public rt::DisplayObjectContainer, public tipDisplay {
  struct TipCreator {};

 public:
  // The shell reads `_tooltip` as its tipDisplay. The one key holds the single
  // instance: createToolTip writes it, and the menu publishes it there again.
  using dictionaryBases = std::tuple<tipDisplay>;
  static constexpr const char* ROUND_TIP = "roundTip";
  static constexpr const char* SQUARE_TIP = "squareTip";
  // The single tip; the first call makes it and later calls ignore their
  // arguments. `tweens` runs the fade-ins and outlives the tip's use.
  static std::shared_ptr<tooltip> createToolTip(tween::Manager& tweens, rt::DisplayObjectContainer& myRoot,
                                                const TooltipFont& font, double tipAlpha = 1,
                                                const std::string& tipShape = ROUND_TIP, bool advRendering = true);
  static std::shared_ptr<tooltip> Kesto_TT();

  // Only createToolTip holds the token; anything else is refused.
  tooltip(const TipCreator* token, tween::Manager& tweens, rt::DisplayObjectContainer& myRoot, const TooltipFont& font,
          double tipAlpha, const std::string& tipShape, bool advRendering);
  ~tooltip() override;

  // Shows `words` (plain text or class-marked html) at the pointer. The font
  // colour and size do not change the text: the base format and classes rule.
  void addTip(const std::string& words, std::uint32_t tipColor = 0xFF000000, std::uint32_t fontColor = 0xFFFFFFFF,
              double fontSize = 8) override;
  void removeTip() override;
  // Shape of the following tips: ROUND_TIP or SQUARE_TIP only.
  void tipShape(const std::string& shape);

  bool _tipShowing = false;

  // For tests and the dump.
  int orgX() const { return _orgX; }
  int orgY() const { return _orgY; }
  std::uint32_t tipColor() const { return _tipColor; }
  double tipAlpha() const { return _tipAlpha; }
  const std::string& shape() const { return _userTip; }
  const std::shared_ptr<rt::TextField>& text() const { return _tipText; }
  const std::shared_ptr<rt::Shape>& outline() const { return _outline; }
  // The pointer-move handler (the stage's pointer-move event calls it).
  void onTipMove(double stageX, double stageY);

 private:
  // Turns the balloon below or to the right of the pointer where it would
  // cross the top or left edge of the canvas (`stageY`: the pointer's y).
  void turnAtEdges(double stageY);
  rt::Stage* stageOf() const;
  void drawOutline(double w, double h);

  tween::Manager* tweens_;  // the fade-in's
  TooltipFont _font;
  rt::DisplayObjectContainer* _root;
  double _tipAlpha;
  std::string _userTip;
  bool _adv;
  rt::DropShadowFilter _ds;
  gfx::TextStyle _format;
  std::shared_ptr<rt::TextField> _tipText;
  rt::StyleSheet _css;
  std::shared_ptr<rt::Shape> _outline;
  std::uint32_t _tipColor = 0;
  int _orgX = 0, _orgY = 0;
  rt::Stage* subscribedStage_ = nullptr;
  tween::TweenHandle fade_;  // the running fade-in; a new tip ends it
};

// Rounds to the nearest whole pixel, halves upwards (-2.5 -> -2).
int roundPixel(double v);
