/*
 * Shows the waiting post in a modal panel and passes the player's choice back to the client.
 * Constructing the view switches the client's post confirmation on, and forgetClient(), reached
 * through detach(), switches it off again. build() copies the post into built_ and sizes the panel
 * from its text, while tick() compares the live post with that copy and rebuilds on a difference.
 * Both buttons go through answer(), which does nothing once the client is forgotten.
 */
#include "serviceview/PostConfirmView.h"

#include <algorithm>
#include <cmath>

#include "rt/TextField.h"
#include "serviceview/ModalPanel.h"
#include "serviceview/PanelButton.h"
#include "serviceview/Style.h"

namespace serviceview {

namespace {
constexpr double kPanelW = 360, kPad = 24;

// Wrapped text in a box of the given width, as tall as its lines.
std::shared_ptr<rt::TextField> wrappedText(gfx::TextRenderer& text, const std::string& content, double width,
                                           core::RGB color) {
  auto field = makeLabel(text, content, textStyle(kTextSize, color));
  field->setAutoSize(false);
  field->setWordWrap(true);
  // The tall box gives the text room to wrap at this width; the measured height then sets the
  // final box, rounded up and with a gutter above and below.
  field->setBox(width, 1000);
  field->setBox(width, std::ceil(field->textHeight()) + 2 * rt::TextField::kGutter);
  return field;
}
}  // namespace

PostConfirmView::PostConfirmView(Kit& kit, services::LocalPlayerServices& players)
    : ServiceView(kit), players_(&players) {
  name = "feedPostPanel";
  players_->setPostConfirmation(true);
}

void PostConfirmView::forgetClient() {
  // Must come before the pointer is cleared, as it is the last call to the client.
  players_->setPostConfirmation(false);
  players_ = nullptr;
}

bool PostConfirmView::wanted() const { return players_->postOnScreen().has_value(); }

void PostConfirmView::answer(bool confirmed) {
  if (players_) players_->answerPost(confirmed);
}

// A post answered and the next one asked for between two frames gets its own panel.
void PostConfirmView::tick() {
  const services::FeedPost& post = *players_->postOnScreen();
  // A post repeating the same title and message keeps the panel, which shows nothing else of it.
  if (post.title != built_.title || post.message != built_.message) rebuildNow();
}

void PostConfirmView::build(double stageW, double stageH, bool) {
  built_ = *players_->postOnScreen();
  const services::FeedPost& post = built_;
  const double s = contentScale(stageW, stageH, 640, 390);
  const double innerW = kPanelW - 2 * kPad;

  // The details first, to know how tall the panel must be.
  std::vector<std::shared_ptr<rt::TextField>> details;
  if (!post.title.empty()) details.push_back(wrappedText(text(), post.title, innerW + 4, palette::kInk));
  if (!post.message.empty()) details.push_back(wrappedText(text(), post.message, innerW + 4, palette::kInkSoft));
  double detailsH = 0;
  for (const auto& d : details) detailsH += d->height() + 4;

  const double titleH = 36, bh = 30;
  // Without details this is 16 + 36 + 8 + 30 + 18 = 108. A title 20 high and a message 40 high add
  // 68 and the 12 gap, giving 188.
  const double panelH = 16 + titleH + 8 + detailsH + (details.empty() ? 0 : 12) + bh + 18;
  // Dividing by s turns the stage height into panel pixels, so the panel's height is capped at 16
  // less than the stage's.
  auto panel = addModalPanel(kit(), *this, stageW, stageH, kPanelW, std::min(panelH, stageH / s - 16), s);

  auto title = makeLabel(text(), "Post to your feed?", textStyle(kHeadingSize, palette::kInk));
  title->x = std::round((kPanelW - title->width()) / 2);
  title->y = 14;
  panel->addChild(title);

  double y = 16 + titleH + 8;
  for (const auto& d : details) {
    d->x = kPad - 2;
    d->y = y;
    panel->addChild(d);
    y += d->height() + 4;
  }

  const double bw = 120, gap = 12;
  // Uses the same capped height as the panel, so the buttons stay 18 above its bottom edge.
  const double by = std::min(panelH, stageH / s - 16) - bh - 18;
  auto cancel = PanelButton::make(text(), "Cancel", bw, bh, PanelButton::Look::Secondary, [this] { answer(false); });
  cancel->name = "cancelButton";
  cancel->x = std::round(kPanelW / 2 - gap / 2 - bw);
  cancel->y = by;
  panel->addChild(cancel);
  auto postButton = PanelButton::make(text(), "Post", bw, bh, PanelButton::Look::Primary, [this] { answer(true); });
  postButton->name = "postButton";
  postButton->x = std::round(kPanelW / 2 + gap / 2);
  postButton->y = by;
  panel->addChild(postButton);
}

}  // namespace serviceview
