#pragma once
// The title menu on a headless game of either edition, with a small movie of
// our own (so that these runs do not follow the real art): an intro of 66
// frames with the four main buttons in the right-hand column, the panel, the
// play buttons, the check box and short how-to, settings and credits clips.
#include <memory>

#include "menu/MenuState.h"
#include "rt/ClipLibrary.h"
#include "table/Drennik.h"
#include "ui_fixture.h"

namespace menutest {

constexpr int kIntroFrames = 66;

// Main button k (1..4) on the canvas: x 522..636, y 96 + 32 (k - 1), 28 high.
inline double mainButtonY(int k) { return 96 + 32 * (k - 1) + 14; }
constexpr double kMainButtonX = 580;

constexpr const char* kMovie = R"({"format": "vantrel-clips", "version": 1, "symbols": {
  "mainButton": {"children": [{"type": "shape", "hitArea": true,
     "paths": [{"fill": "#FF000000", "commands": [["R", 0, 0, 114, 28]]}]}]},
  "caption": {"children": [{"type": "shape", "paths": [{"fill": "#FFFFFFFF", "commands": [["R", 0, 0, 60, 10]]}]}]},
  "backAni": {"frames": 66, "children": [
    {"name": "btn1", "type": "clip", "symbol": "mainButton", "x": 522, "y": 316},
    {"name": "btnTxtPlay", "type": "clip", "symbol": "caption", "x": 540, "y": 325},
    {"name": "btn2", "type": "clip", "symbol": "mainButton", "x": 522, "y": 348},
    {"name": "btnTxtHTP", "type": "clip", "symbol": "caption", "x": 540, "y": 357},
    {"name": "btn3", "type": "clip", "symbol": "mainButton", "x": 522, "y": 380},
    {"name": "btnTxtSettings", "type": "clip", "symbol": "caption", "x": 540, "y": 389},
    {"name": "btn4", "type": "clip", "symbol": "mainButton", "x": 522, "y": 412},
    {"name": "btnTxtCredits", "type": "clip", "symbol": "caption", "x": 540, "y": 421}]},
  "backButton": {"frames": 2, "children": [{"type": "shape", "hitArea": true,
     "paths": [{"fill": "#FF000000", "commands": [["C", 0, 0, 15]]}]}]},
  "menuSubBack": {"children": [
    {"name": "backdrop", "type": "shape", "paths": [{"fill": "#FFFFFFFF", "commands": [["R", -508, 22, 496, 330]]}]},
    {"name": "BackBtn", "type": "clip", "symbol": "backButton", "x": -36, "y": 46}]},
  "subMenuTxt": {"frames": 6, "children": []},
  "playBtIcons": {"frames": 5, "children": [{"type": "shape", "hitArea": true,
     "paths": [{"fill": "#FF000000", "commands": [["R", 0, 0, 144, 88]]}]}]},
  "gamePlaybtback": {"children": [{"type": "clip", "name": "playBtIcons", "symbol": "playBtIcons"},
     {"type": "text", "name": "title", "x": 0, "y": 88, "text": "", "size": 12, "box": [144, 18]}]},
  "checkBoxSkin": {"frames": 3, "children": [{"type": "shape", "hitArea": true,
     "paths": [{"fill": "#FF000000", "commands": [["R", 0, 0, 19, 19]]}]}]},
  "howToScreen": {"frames": 10, "children": []},
  "howToScreenDevice": {"frames": 10, "children": []},
  "settingBackVynals": {"frames": 10, "children": []},
  "craditContents": {"children": []},
  "linkButton": {"kind": "button", "up": [{"type": "shape", "paths": [{"fill": "#FF888888",
     "commands": [["R", 0, 0, 150, 30]]}]}]},
  "craditContentsDevice": {"frames": 5, "children": [
    {"name": "btn_site", "type": "button", "symbol": "linkButton", "x": 0, "y": 0},
    {"name": "btn_feedback", "type": "button", "symbol": "linkButton", "x": 0, "y": 60}]},
  "freeVersionheader": {"frames": 5, "children": [{"type": "shape", "name": "area", "hitArea": true,
     "paths": [{"fill": "#FF000000", "commands": [["R", 8, 0, 312, 34]]}]}]},
  "customMouse": {"frames": 2, "children": []}}})";

// A menu on a headless game; `enter` makes a new one, as a quit or the logo would.
class MenuGame : public uitest::UiGame {
 public:
  explicit MenuGame(Edition edition, services::ServicesMode mode = services::ServicesMode::Local)
      : UiGame(edition, mode, uitest::Top::Main) {
    main->menuSplash = rt::ClipLibrary::fromJson(kMovie);
    main->menuSplash.setRenderers(&game->renderer(), &game->textRenderer());
    main->urlLauncher = [this](const std::string& url) {
      opened.push_back(url);
      return true;
    };
  }
  MenuState* enter() {
    game->switchState(std::make_unique<MenuState>(*main));
    frames(1);
    return menu();
  }
  MenuState* menu() const { return dynamic_cast<MenuState*>(game->state()); }
  bool playing() const { return dynamic_cast<Drennik*>(game->state()) != nullptr; }
  // Runs until the intro clip stands on its last frame (and one frame more).
  void toIntroEnd() {
    for (int i = 0; i < 200 && menu() && !menu()->introDone(); ++i) frames(1);
  }
  // Runs until the late widgets are in.
  void toReady() {
    toIntroEnd();
    for (int i = 0; i < 200 && menu() && !menu()->otherItemsLoaded(); ++i) frames(1);
    frames(2);
  }
  void clickMain(int k) { click(kMainButtonX, mainButtonY(k)); }
  void key(const std::string& name) {
    game->injectKey({name, true});
    frames(1);
    game->injectKey({name, false});
  }
  std::vector<std::string> opened;
};

}  // namespace menutest
