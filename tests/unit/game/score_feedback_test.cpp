// The feedback pop-ups: the web foul-end picture and its call back, the
// device line's spring, hold and fade, and the requests it drops.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/feedbackMessage.h"
#include "shell/Keys.h"
#include "ui_fixture.h"

using uitest::MainGame;

namespace {

TEST(FeedbackMessage, WebFoulEndPictureCallsBackAfterTwoSeconds) {
  MainGame g(Edition::Web);
  auto msg = std::make_shared<feedbackMessage>(*g.game);
  g.state->add(msg);
  msg->visible = false;  // the board hides the layer in the same step
  int calls = 0;
  msg->showGameEndMsg([&calls] { ++calls; });
  ASSERT_EQ(msg->size(), 1u);
  auto picture = std::static_pointer_cast<fw::Sprite>(msg->members().front());
  EXPECT_EQ(picture->x, 270);
  EXPECT_EQ(picture->y, 145);
  EXPECT_EQ(picture->frame(), feedbackMessage::kGameEndFrame);
  g.seconds(1.9);
  EXPECT_EQ(calls, 0);
  EXPECT_DOUBLE_EQ(picture->alpha, 1);
  g.seconds(0.15);
  EXPECT_EQ(calls, 1);
  EXPECT_DOUBLE_EQ(picture->scale.x, 2);
  g.seconds(2);
  EXPECT_EQ(calls, 1);
  // No gate: a second request adds a second picture.
  msg->showGameEndMsg({});
  EXPECT_EQ(msg->size(), 2u);
}

struct Line {
  MainGame g{Edition::Device};
  std::shared_ptr<feedbackMessage> msg;
  explicit Line(bool hints) {
    keys::hints.set(hints);
    msg = std::make_shared<feedbackMessage>(*g.game);
    g.state->add(msg);
  }
};

TEST(FeedbackMessage, DeviceLineSpringsHoldsAndFades) {
  Line l(true);
  l.msg->showSpecificMessage(1);
  const fw::TextPtr& t = l.msg->msgtext;
  EXPECT_EQ(t->text, "+3 Chances");
  EXPECT_TRUE(l.msg->contains(t.get()));
  l.g.seconds(0.5);
  EXPECT_DOUBLE_EQ(t->y, 190);
  EXPECT_DOUBLE_EQ(t->size, 30);
  EXPECT_DOUBLE_EQ(t->alpha, 1);
  // Dropped while it shows, whatever its kind.
  l.msg->showSpecificMessage(2);
  l.msg->showPositiveMessage();
  EXPECT_EQ(t->text, "+3 Chances");
  l.g.seconds(0.65);
  EXPECT_DOUBLE_EQ(t->y, 180);
  EXPECT_DOUBLE_EQ(t->size, 40);
  EXPECT_DOUBLE_EQ(t->alpha, 0);
  EXPECT_FALSE(l.msg->showingMessage);
  l.msg->showSpecificMessage(0);
  EXPECT_EQ(t->text, "Last Chance");
}

TEST(FeedbackMessage, HintsOffDropsEveryRequest) {
  Line l(false);
  l.msg->showPositiveMessage();
  l.msg->showSpecificMessage(4);
  EXPECT_FALSE(l.msg->showingMessage);
  EXPECT_EQ(l.msg->msgtext->text, "");
  EXPECT_FALSE(l.msg->contains(l.msg->msgtext.get()));
}

TEST(FeedbackMessage, RandomLinesComeFromTheirOwnLists) {
  Line l(true);
  std::set<std::string> praise(feedbackMessage::kPraise.begin(), feedbackMessage::kPraise.end());
  std::set<std::string> encouragement(feedbackMessage::kEncouragement.begin(), feedbackMessage::kEncouragement.end());
  std::set<std::string> seen;
  for (int i = 0; i < 40; ++i) {
    const bool good = i % 2 == 0;
    if (good) {
      l.msg->showPositiveMessage();
    } else {
      l.msg->showEncourageMessage();
    }
    const std::string& words = l.msg->msgtext->text;
    EXPECT_EQ((good ? praise : encouragement).count(words), 1u) << words;
    seen.insert(words);
    // Let the line go at once instead of waiting out its 1.1 s.
    l.g.tweens().killAll();
    l.msg->showingMessage = false;
  }
  EXPECT_GT(seen.size(), 10u);  // drawn, not one fixed line
}

}  // namespace
