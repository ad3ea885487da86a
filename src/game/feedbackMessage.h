#pragma once
// The board's short pop-ups. Web: the foul-end picture, with a call back when
// its zoom ends. Device (Survival): one line of text that springs in and
// fades out, a random praise or encouragement or one of the fixed notes; a
// request while a line shows is dropped.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "fw/Group.h"
#include "fw/Sprite.h"
#include "fw/Text.h"
#include "ui/uiKit.h"

namespace fw {
class Game;
}

class feedbackMessage : public fw::Group {
 public:
  static constexpr int kFrameSize = 100;
  static constexpr int kGameEndFrame = 3;
  static constexpr core::ARGB kLineColor = 0xFFA8FF00;
  static const std::array<const char*, 21> kPraise;
  static const std::array<const char*, 12> kEncouragement;
  static const std::array<const char*, 5> kNotes;

  explicit feedbackMessage(fw::Game& game);

  // Web.
  void showGameEndMsg(std::function<void()> _callbackFunc);
  fw::SpritePtr prepareMsg(int _mframe);

  // Device.
  bool showingMessage = false;
  fw::TextPtr msgtext;
  void showPositiveMessage();
  void showEncourageMessage();
  void showSpecificMessage(int msgId);

 private:
  void showLine(const std::string& words);
  fw::Game& game_;
  LifeToken life_;
};
using feedbackMessagePtr = std::shared_ptr<feedbackMessage>;
