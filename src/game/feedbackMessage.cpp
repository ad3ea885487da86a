/*
 * Shows a message by adding a picture or a text to this group and moving it with tweens; nothing
 * is animated frame by frame here. The end picture zooms and then hands control back through a
 * callback. The text lines share one text object, and `showingMessage` keeps a second line from
 * starting until the first has faded out.
 */
#include "game/feedbackMessage.h"

#include "fw/Game.h"
#include "shell/Keys.h"
#include "shell/zutil.h"
#include "tween/Manager.h"

const std::array<const char*, 21> feedbackMessage::kPraise = {
    "Nice!",     "Great!",  "Awesome!", "Keep it up!", "Boss!",       "Excelent!",      "Mazel Tov",
    "Wicked!",   "Bingo!",  "Yesss!",   "Yowza!",      "Superb!",     "Come get some!", "Next",
    "Ice Cold!", "My Man!", "Hi Five",  "BUYA!",       "10 outta 10", "5 Star",         "GOAL!"};
const std::array<const char*, 12> feedbackMessage::kEncouragement = {
    "Umm...",  "Crab",   "Come on!",  "Keep you cool", "Man!",        "#$&@",
    "No way!", "Whoops", "Nevermind", "Naah",          "What gives!", "Nooooooo!"};
const std::array<const char*, 5> feedbackMessage::kNotes = {"Last Chance", "+3 Chances", "+ Ball", "+ Black",
                                                            "On a roll!!"};

namespace {

bool hintsOn() { return keys::hints.get(); }

// The upper bound is the last valid index, 20 for the 21 praises. N must be at least 1, as the
// unsigned N - 1 would wrap round for an empty list.
template <size_t N>
const char* pick(const std::array<const char*, N>& lines, core::Random& random) {
  return lines[size_t(zutil::randomRange(0, double(N - 1), true, random))];
}

}  // namespace

feedbackMessage::feedbackMessage(fw::Game& game) : game_(game) {
  // Off the device `msgtext` stays null, which showLine() takes as having nowhere to write.
  if (!ui::onDevice()) return;
  msgtext = ui::makeText(game_.textRenderer(), 20, 270, 600, "", 20, kLineColor, gfx::Align::Center);
  if (hintsOn()) add(msgtext);
}

// Adds a new picture at alpha 0 on each call; the caller has to place it and fade it in.
fw::SpritePtr feedbackMessage::prepareMsg(int _mframe) {
  auto picture = std::make_shared<fw::Sprite>();
  picture->loadGraphic(game_.assets().texture("feedbackMsg.png"), true, kFrameSize, kFrameSize);
  picture->setFrame(_mframe);
  picture->alpha = 0;
  picture->antialiasing = keys::antialiasing.get();
  add(picture);
  picture->visible = true;
  return picture;
}

void feedbackMessage::showGameEndMsg(std::function<void()> _callbackFunc) {
  fw::SpritePtr picture = prepareMsg(kGameEndFrame);
  fw::Game& game = game_;
  picture->x = game.canvasWidth() / 2.0 - kFrameSize / 2.0;
  picture->y = game.canvasHeight() / 2.0 - kFrameSize / 2.0;
  tween::Manager& tweens = game.tweens();
  // Two tweens of one picture: overwriting is by property, so both run.
  tweens.to(tween::Target::of(picture), {{tween::number("alpha", picture->alpha), 1.0}},
            {.duration = 0.2, .delay = 0.3});
  // The fade is complete after 0.5 s (0.3 delay plus 0.2), the zoom after 2 s, so the callback
  // hangs on the zoom, the later of the two.
  tweens.to(tween::Target::of(picture),
            {{tween::number("scaleX", picture->scale.x), 2.0}, {tween::number("scaleY", picture->scale.y), 2.0}},
            {.duration = 2,
             .ease = tween::Ease::QuadInOut,
             .onComplete = _callbackFunc ? life_.guard(std::move(_callbackFunc)) : nullptr});
}

void feedbackMessage::showPositiveMessage() { showLine(pick(kPraise, game_.random())); }

void feedbackMessage::showEncourageMessage() { showLine(pick(kEncouragement, game_.random())); }

void feedbackMessage::showSpecificMessage(int msgId) {
  // Valid ids are 0 to 4; the test comes before the cast, which would turn a negative id into a
  // huge index.
  if (msgId < 0 || msgId >= int(kNotes.size())) return;
  showLine(kNotes[size_t(msgId)]);
}

void feedbackMessage::showLine(const std::string& words) {
  if (!msgtext || !hintsOn() || showingMessage) return;
  showingMessage = true;
  // Every start value is set again because the last line left the shared text changed: y goes 200,
  // 190, 180 and the size 20, 30, 40 over one showing.
  msgtext->x = 20;
  msgtext->y = 200;
  msgtext->text = words;
  msgtext->setFormat("", 20, kLineColor, gfx::Align::Center, 0x77000000);
  msgtext->alpha = 0;
  const fw::TextPtr& t = msgtext;
  tween::Manager& tweens = game_.tweens();
  const auto fadeOut = [this] {
    // The fade's ends are taken from where the spring left the line.
    const fw::TextPtr& t = msgtext;
    // The flag is cleared at the end of this fade, so a line blocks others for about 1.1 s: 0.3
    // in, 0.5 held, 0.3 out.
    game_.tweens().to(tween::Target::of(t),
                      {{tween::number("alpha", t->alpha), 0.0},
                       {tween::number("size", t->size), t->size + 10},
                       {tween::number("y", t->y), t->y - 10}},
                      {.duration = 0.3, .delay = 0.5, .onComplete = life_.guard([this] { showingMessage = false; })});
  };
  tweens.to(tween::Target::of(t),
            {{tween::number("alpha", t->alpha), 1.0},
             {tween::number("size", t->size), 30.0},
             {tween::number("y", t->y), 190.0}},
            {.duration = 0.3, .ease = tween::Ease::ElasticOut, .onComplete = life_.guard(fadeOut)});
}
