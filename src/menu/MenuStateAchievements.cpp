// The achievement row: ten icons rising under their title, web tips and posts
// of a won achievement, device details, and the web all-achieved check.
#include "fw/Game.h"
#include "menu/MenuState.h"
#include "services/PlayerServices.h"
#include "shell/Keys.h"
#include "shell/StoreKeys.h"
#include "shell/socialConnectionStat.h"
#include "store/SharedObject.h"
#include "tween/Manager.h"
#include "ui/achievement.h"
#include "ui/achievementManager.h"
#include "ui/modalDialouge.h"

namespace {

// The start lies below the 390-high default canvas, so the icons rise into view.
constexpr double kIconStartY = 400, kIconRestY = 315;

}  // namespace

void MenuState::renderAchievements() {
  // introEndStep() may call this repeatedly; a second pass would add every icon and tween again.
  if (_achieveRendered) return;
  _achieveRendered = true;
  tween::Manager& tweens = game_.tweens();
  add(achieveMentIconGroup);
  const double firstX = web_ ? 574 : 560;
  const auto& items = _achievementManager->achievements;
  for (std::size_t k = 0; k < items.size(); ++k) {
    const auto& item = items[k];
    if (web_) {
      item->dispayIcon([this](const std::shared_ptr<achievement>& a) { doStreamAchievementPost(a); },
                       [this](const std::shared_ptr<achievement>& a) { achievementOver(a); },
                       [this](const std::shared_ptr<achievement>&) { achievementOut(); });
    } else {
      item->dispayIcon([this](const std::shared_ptr<achievement>& a) { achievementTap(a); });
    }
    achieveMentIconGroup->add(item);
    const fw::SpritePtr& icon = item->icon;
    // The row is filled from right to left: on the web item 0 rests at 574 and item 9 at 574 - 540
    // = 34.
    icon->x = firstX - 60.0 * double(k);
    icon->y = kIconStartY;
    icon->alpha = 0.5;
    // The duration grows with x, so the row settles from the left: an icon at x 34 takes about
    // 0.56 s, one at 574 about 1.46 s.
    tweens.to(tween::Target::of(icon), {{tween::number("y", icon->y), kIconRestY}},
              {.duration = 0.5 + icon->x / 600, .ease = tween::Ease::ElasticOut});
    if (item->getAchieved()) {
      icon->alpha = 1;
    } else {
      // A locked icon also keeps the half alpha set above.
      item->lock();
    }
  }
  // Must come before the title's tween, whose completion fades in the two lines made here.
  if (!web_) flyInHighScores();
  const fw::TextPtr& title = achievementTitleTxt;
  // The rest of the menu hangs on this tween's completion: autoOpenHowToMenu(), and through it
  // loadOTherItems(), is reached from here.
  tweens.to(
      tween::Target::of(title),
      {{tween::number("x", title->x), web_ ? 492.0 : 410.0}, {tween::number("alpha", title->alpha), 1.0}},
      {.duration = 0.5, .delay = web_ ? 0.5 : 0.3, .ease = tween::Ease::ElasticOut, .onComplete = life_.guard([this] {
         if (web_) {
           autoOpenHowToMenu();
           return;
         }
         // The two best-score lines, one after the other, then the rest.
         tween::Manager& t = game_.tweens();
         auto line = [&t](const fw::TextPtr& text, std::function<void()> then) {
           t.to(tween::Target::of(text),
                {{tween::number("alpha", text->alpha), 1.0}, {tween::number("x", text->x), 410.0}},
                {.duration = 0.2, .ease = tween::Ease::ElasticOut, .onComplete = std::move(then)});
         };
         // `line` is captured by copy because this callback has long returned when the first tween
         // ends. At 0.2 s each, the survival line starts when the classic one is in place.
         line(classicHiTxt,
              life_.guard([this, line] { line(survivalHiTxt, life_.guard([this] { autoOpenHowToMenu(); })); }));
       })});
}

void MenuState::achievementOver(const std::shared_ptr<achievement>& item) {
  const bool won = item->getAchieved();
  const bool shared = item->getShared();
  // The clickable pointer shows only when there is something to share: a won achievement that has
  // not been posted yet.
  if (won && !shared) pointerFrame(2);
  std::string html = won ? "<p class='achivementH2'>Achieved:</p><p class='achivementH1'>"
                         : "<p class='achivementH2'>[LOCAKED]</p><p class='achivementH1'>";
  html += item->getTitle() + "</p><p class='achievementDescP'>" + item->getDescription() + "</p>";
  if (won && !shared) html += "<br><br><p class='clickToShareTxt'>Share this achievement.</p>";
  if (shared) html += "<br><p class='shared'>Achievment shared.</p>";
  showTip(html);
}

void MenuState::achievementOut() {
  pointerFrame(1);
  hideTip();
}

void MenuState::achievementTap(const std::shared_ptr<achievement>& item) {
  // A strip already open holds the game-level pause: one strip at a time.
  if (keys::gamePaused.get()) return;
  _modalDialouge->ShowAchievementDetails(item);
}

void MenuState::doStreamAchievementPost(const std::shared_ptr<achievement>& item) {
  services::PlayerServices* client = servicesForButton();
  // Null means not connected; nothing has been muted in that case, so there is nothing to undo.
  if (!client) return;
  // Remembered because the completion arrives later and has to know which item to mark.
  _currentPostingAchievemntItem = item;
  services::FeedPost post;
  post.title = "Share your achievement: " + item->getTitle();
  post.thumbnail = item->getThumbURL().value_or("");
  post.message = "Just achieved '" + item->getTitle() + "' - " + item->getDescription() + "\r\n in Vantrel";
  post.lock = true;
  post.sandbox = false;
  postToFeed(*client, std::move(post), [this] { onStreamAchievementPosted(); });
}

// Marks the item before saving, so that the shared state is part of what is saved, then ends
// through onCancel().
void MenuState::onStreamAchievementPosted() {
  if (_currentPostingAchievemntItem) _currentPostingAchievemntItem->setShared();
  _achievementManager->saveAchievements();
  onCancel();
}

// The common end of a post, whether cancelled or completed: gives back the buttons that
// servicesForButton() muted and drops the subscriptions.
void MenuState::onCancel() {
  muteOtherButtons(false);
  unsubscribePosts();
}

void MenuState::unsubscribePosts() { postSubscriptions_.clear(); }

void MenuState::checkAllAchieved() {
  // An empty list counts as not achieved; starting from true would open the table with nothing
  // won.
  bool all = !_achievementManager->achievements.empty();
  for (const auto& item : _achievementManager->achievements) all = all && item->getAchieved();
  _allAchieved = all;
  if (!all) return;
  const nlohmann::json closedOnce = so->get(storeKeys::allAchievedFirsttime);
  // The notice comes up at each menu entry until the store holds exactly true here; a missing
  // value counts as not yet closed.
  if (!(closedOnce.is_boolean() && closedOnce.get<bool>())) _modalDialouge->showAllAchievedDiaglouge();
}
