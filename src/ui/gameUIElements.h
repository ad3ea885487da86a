#pragma once
// The factory of every image button of the game's screens. One operation per
// role fixes the sheet, the frame size and the normal and hover frames, so
// every caller gets the same button for the same role; the factory keeps
// nothing. Its own hover feedback: on the web the custom pointer (`mouse`)
// turns to its hover frame and the hover sound plays; on the device the sound
// alone plays.
#include <functional>
#include <string>

#include "fw/Button.h"
#include "fw/Group.h"

namespace fw {
class Assets;
}

class gameUIElements : public fw::Group {
 public:
  using Callback = std::function<void()>;
  gameUIElements() = delete;  // all members are class-level

  // The sheets (image assets) behind the buttons.
  static const std::string UIElementsClass;       // web: close, yes, no (32x32)
  static const std::string restartQuitBtnsClass;  // per edition: 70x20 web, 36x36 device
  static const std::string shareScoreBtnClass;    // web (102x20)
  static const std::string leaderBoardIconClass;  // web (90x20)
  static const std::string shareThisBtnClass;     // web (90x21)
  static const std::string yesNoBtnClass;         // device (88x41)
  static const std::string shootIconClass;        // device (88x88)
  static const std::string rematchCloseBtnClass;  // device (88x41)
  // The restart and quit sheet of the running edition.
  static std::string restartQuitSheet();

  // Every button takes its sheet from `assets`.
  // Both editions (each with its own sheet and frames).
  static fw::ButtonPtr createRestartGameButton(fw::Assets& assets, Callback _callbackFunc = nullptr);
  static fw::ButtonPtr createQuitGameButton(fw::Assets& assets, Callback _callbackFunc = nullptr);
  static fw::ButtonPtr createYesButton(fw::Assets& assets, Callback _callbackFunc = nullptr);
  static fw::ButtonPtr createNoButton(fw::Assets& assets, Callback _callbackFunc = nullptr);
  // Web edition.
  static fw::ButtonPtr createCloseButton(fw::Assets& assets, Callback _callbackFunc = nullptr);
  static fw::ButtonPtr createShareScoreButton(fw::Assets& assets, Callback _callbackFunc = nullptr);
  // Web edition, with the caller's hover and leave functions in place of the
  // factory's (none: hovering changes nothing and plays nothing).
  static fw::ButtonPtr createLeaderBoardButton(fw::Assets& assets, Callback _callbackFunc = nullptr,
                                               Callback _mouseOverFunc = nullptr, Callback _mouseOutFunc = nullptr);
  static fw::ButtonPtr createShareThisButton(fw::Assets& assets, Callback _callbackFunc,
                                             Callback _mouseOverFunc = nullptr, Callback _mouseOutFunc = nullptr);
  // Device edition.
  static fw::ButtonPtr createShootButton(fw::Assets& assets, Callback _callbackFunc = nullptr);
  static fw::ButtonPtr createRematchButton(fw::Assets& assets, Callback _callbackFunc = nullptr);
  static fw::ButtonPtr createDoneButton(fw::Assets& assets, Callback _callbackFunc = nullptr);

  // The factory's hover and leave feedback.
  static void mouseOverFunction();
  static void mouseOutFunction();

  // Any button from a sheet: frames of frameW x frameH, the normal and hover
  // frame numbers, the click callback and the hover and leave functions.
  static fw::ButtonPtr makeImageButton(fw::Assets& assets, const std::string& sheet, int frameW, int frameH,
                                       int normalFrame, int hoverFrame, Callback onClick, Callback onOver,
                                       Callback onOut);
};
