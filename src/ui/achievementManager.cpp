/*
 * Builds the edition's items, restores their earned state and runs the pop-up as a chain of timed
 * steps. A grant through setAchieved marks the item, queues an entry and saves; a later update
 * takes the entry and calls showAchievement, which schedules hideAchievement, which schedules
 * sendItemOffScreen. `displaying` is the lock on this chain: update sets it before a pop-up starts
 * and sendItemOffScreen clears it at the end, so further entries wait in the queue. The items must
 * be in `achievements` before loadAchievements runs, because stored records are matched against
 * them by id.
 */
#include "ui/achievementManager.h"

#include "core/Log.h"
#include "fw/Game.h"
#include "services/PlayerServices.h"
#include "shell/GameHost.h"
#include "shell/GlobalVars.h"
#include "shell/soundManager.h"
#include "store/SharedObject.h"
#include "tween/Manager.h"
#include "ui/achievementLists.h"

namespace {

// Pop-up layout inside the panel's final area.
constexpr double kIconLeft = 10;
constexpr double kTextGap = 10;

tween::Property alphaOf(fw::Sprite& s) { return tween::number("alpha", s.alpha); }
tween::Property alphaOf(fw::Text& t) { return tween::number("alpha", t.alpha); }

}  // namespace

// The store is opened in the initialiser list because init already reads it through
// loadAchievements.
achievementManager::achievementManager(fw::Game& game, GameHost* host)
    : game_(&game), host_(host), web_(!ui::onDevice()), so(game.store().getLocal(kStoreName)) {
  init();
}

void achievementManager::init() {
  achiBack = std::make_shared<fw::Sprite>();
  achiBack->makeGraphic(int(kPopupWidth), int(kPopupHeight), 0xF2FFFFFF);
  curAchiImg = std::make_shared<fw::Sprite>();
  // The lightest grey that still reads at 4.5:1 on the pop-up.
  txtAchiLabel = ui::makeText(game_->textRenderer(), 0, 0, 200, "New Achievement", 8, 0xFF6E6E6E);
  txtAchiTitle = ui::makeText(game_->textRenderer(), 0, 0, 200, "", web_ ? 11 : 15, 0xFF000000);
  txtAchiDescription = ui::makeText(game_->textRenderer(), 0, 0, 200, "", web_ ? 10 : 11, 0xFF5F6A75);
  add(achiBack);
  add(curAchiImg);
  add(txtAchiLabel);
  add(txtAchiTitle);
  add(txtAchiDescription);
  // Parks the parts out of sight and leaves `displaying` false, so the first update can start a
  // pop-up.
  sendItemOffScreen();

  const AchievementList& list = web_ ? webAchievementList() : deviceAchievementList();
  const std::string makerSite = host_ ? host_->config().makerSite : services::Config{}.makerSite;
  for (int id = 0; id < int(list.size()); ++id) {
    const int imageId = id + 1;
    const std::string url = web_ ? webAchievementThumbURL(makerSite, imageId) : "";
    // Ids run from 0 to 9 and image numbers from 1 to 10: the first entry is id 0 with image 1.
    addNewAchievement(createAchievement(id, list[id].title, list[id].description, 0, imageId, url));
  }
  loadAchievements();
}

// The order of adding is the order of the stored records. Ids should be unique, since setAchieved
// stops at the first item that matches.
void achievementManager::addNewAchievement(const achievementPtr& _achievement) { achievements.push_back(_achievement); }

// Only builds the item; it takes no part in grants or saves until addNewAchievement puts it in the
// list.
achievementPtr achievementManager::createAchievement(int pid, const std::string& ptitle, const std::string& pdesc,
                                                     double ppoint, int pimg, const std::optional<std::string>& pURL) {
  return std::make_shared<achievement>(game_->assets(), pid, ptitle, pdesc, ppoint, pimg, pURL);
}

// Restores by marking the items directly, not through setAchieved, so wins from earlier runs queue
// no pop-up and cause no new save.
void achievementManager::loadAchievements() {
  const nlohmann::json stored = so->get(kKey);
  // The first write: no list yet. The menu copies the store into the
  // dictionary before any manager is made; a board made without the menu
  // must not write a fresh list over the player's stored one.
  if (!keys::achievements.get().is_array() && !stored.is_array()) {
    saveAchievements();
    return;
  }
  // Records load by id; anything that is not a record of a known id with
  // `achieved` true is passed over, so a damaged list loses nothing else.
  if (!stored.is_array()) {
    core::trace("achievements: the stored list is not a list; nothing restored");
    return;
  }
  for (const nlohmann::json& record : stored) {
    if (!record.is_object()) continue;
    const auto id = record.find("id"), won = record.find("achieved");
    // The flag must be the JSON boolean true; a number 1 or a string "true" does not count as won.
    if (id == record.end() || !id->is_number() || won == record.end() || *won != true) continue;
    for (const achievementPtr& item : achievements) {
      // Compared as doubles, so a stored 3.0 still finds item 3 while 3.5 finds none.
      if (double(item->getID()) != id->get<double>()) continue;
      item->setAchieved(true);
      const auto shared = record.find("shared");
      // A record without `shared` counts as not shared. If two won records carry the same id, the
      // later one decides this flag.
      item->setShared(shared != record.end() && *shared == true);
    }
  }
}

nlohmann::json achievementManager::records() const {
  nlohmann::json list = nlohmann::json::array();
  for (const achievementPtr& item : achievements)
    list.push_back({{"id", item->getID()}, {"achieved", item->getAchieved()}, {"shared", item->getShared()}});
  return list;
}

void achievementManager::saveAchievements() {
  // Built once, so the store and the dictionary receive the same list.
  const nlohmann::json list = records();
  so->set(kKey, list);
  keys::achievements.set(list);
  // The grant stands for the run whatever the store manages to keep.
  if (!so->flush()) core::trace("achievements: the local store could not be saved");
}

void achievementManager::setAchieved(int pid, double stayOnScreen, double _delay) {
  for (const achievementPtr& item : achievements) {
    if (item->getID() != pid) continue;
    if (item->getAchieved()) return;
    // The mark comes before saveAchievements, which builds its records from the items' state; the
    // other way round the win would be missing from the store.
    item->setAchieved(true);
    achievementQueue.push_back({item, stayOnScreen, _delay});
    saveAchievements();
    if (web_) {
      if (auto* services = ui::playerServices(host_)) services->analyticsEvent(item->getTitle(), item->getID());
    }
    return;
  }
}

// The parts update even while the game is paused; on the web the pause only holds back the start
// of the next pop-up, and its queue entry stays for a later frame.
void achievementManager::update(fw::Frame& frame) {
  fw::Group::update(frame);
  if (web_ && ui::gamePaused()) return;
  if (displaying || achievementQueue.empty()) return;
  displaying = true;
  // Newest first: the last one queued is shown next.
  AchievementQueueEntry entry = achievementQueue.back();
  achievementQueue.pop_back();
  showAchievement(entry.achievementItem, entry.achievementStayOnScreen, entry.achievementDelay);
}

// Lays out every part from the panel's left edge. At x = 300 the icon starts at 310 and the texts
// at 320 plus the icon's side; the device description is then 270 minus that side wide. The
// panel's own y is left to the callers and the tweens.
void achievementManager::placePopupParts(double x) {
  const double side = achievement::iconSide();
  achiBack->x = x;
  curAchiImg->x = x + kIconLeft;
  curAchiImg->y = (kPopupHeight - side) / 2;
  const double textX = x + kIconLeft + side + kTextGap;
  txtAchiLabel->x = txtAchiTitle->x = txtAchiDescription->x = textX;
  // The device description takes the panel's room to its right margin, so the
  // longest one ("Eyes closed") breaks into two lines and stays on the panel.
  if (!web_) txtAchiDescription->width = x + kPopupWidth - kIconLeft - textX;
  if (web_) {
    txtAchiLabel->y = 13;
    txtAchiTitle->y = 27;
    txtAchiDescription->y = 45;
  } else {
    txtAchiLabel->y = 8;
    txtAchiTitle->y = 22;
    txtAchiDescription->y = 46;
  }
}

// Resets every part to its starting look, then starts the entry tweens, all offset by `_delay`. It
// does not touch `displaying`; update has set that before calling.
void achievementManager::showAchievement(const achievementPtr& _achievement, double stayOnScreen, double _delay) {
  tween::Manager& tweens = game_->tweens();
  const int side = achievement::iconSide();
  placePopupParts(kPopupX);
  // Starts just above the canvas, at -80, so the drop to 0 brings the whole panel in.
  achiBack->y = -kPopupHeight;
  // A fresh icon of the item, whatever its earned state.
  curAchiImg->loadGraphic(game_->assets().texture(achievement::iconSheet()), true, side, side);
  curAchiImg->setFrame(_achievement->getImageId());
  curAchiImg->antialiasing = true;
  curAchiImg->scale = {0.2, 0.2};
  curAchiImg->alpha = 0;
  txtAchiLabel->alpha = txtAchiTitle->alpha = txtAchiDescription->alpha = 0;
  txtAchiTitle->text = _achievement->getTitle();
  txtAchiDescription->text = _achievement->getDescription();

  const double d = _delay;
  // The sound belongs to the landing, half a second after the delay has passed, and the guard
  // drops it if the manager is gone by then.
  tweens.to(tween::Target::of(achiBack), {{tween::number("y", achiBack->y), 0.0}},
            {.duration = 0.5, .delay = d, .ease = tween::Ease::BounceOut, .onComplete = life_.guard([] {
               if (auto* sound = ui::sounds()) sound->playAchievementSound();
             })});
  tweens.to(tween::Target::of(curAchiImg),
            {{tween::number("scaleX", curAchiImg->scale.x), 1.0}, {tween::number("scaleY", curAchiImg->scale.y), 1.0}},
            {.duration = 0.5, .delay = d, .ease = tween::Ease::ElasticIn});
  tweens.to(tween::Target::of(curAchiImg), {{alphaOf(*curAchiImg), 1.0}},
            {.duration = 0.5, .delay = d, .ease = tween::Ease::QuadIn});
  tweens.to(tween::Target::of(txtAchiLabel), {{alphaOf(*txtAchiLabel), 1.0}},
            {.duration = 0.5, .delay = d + 0.1, .ease = tween::Ease::QuadIn});
  tweens.to(tween::Target::of(txtAchiTitle), {{alphaOf(*txtAchiTitle), 1.0}},
            {.duration = 0.5, .delay = d + 0.2, .ease = tween::Ease::QuadIn});
  tweens.to(tween::Target::of(txtAchiDescription), {{alphaOf(*txtAchiDescription), 1.0}},
            {.duration = 0.5, .delay = d + 0.3, .ease = tween::Ease::QuadIn});
  // The stay is counted from the start of the drop, not from the landing. With a delay of 0 and a
  // stay of 3, the last text is fully visible at 0.8 s and the hide begins at 3 s.
  ui::waitThen(tweens, life_, this, d + stayOnScreen, [this] { hideAchievement(); });
}

// Undoes the entry in reverse, texts from the bottom up, then icon, then panel. The first fade
// waits 0.9 s, so the pop-up stays whole that much longer than the stay asked for.
void achievementManager::hideAchievement() {
  tween::Manager& tweens = game_->tweens();
  tweens.to(tween::Target::of(txtAchiDescription), {{alphaOf(*txtAchiDescription), 0.0}},
            {.duration = 0.5, .delay = 0.9, .ease = tween::Ease::QuadIn});
  tweens.to(tween::Target::of(txtAchiTitle), {{alphaOf(*txtAchiTitle), 0.0}},
            {.duration = 0.5, .delay = 1.0, .ease = tween::Ease::QuadIn});
  tweens.to(tween::Target::of(txtAchiLabel), {{alphaOf(*txtAchiLabel), 0.0}},
            {.duration = 0.5, .delay = 1.1, .ease = tween::Ease::QuadIn});
  tweens.to(tween::Target::of(curAchiImg), {{alphaOf(*curAchiImg), 0.0}},
            {.duration = 0.5, .delay = 1.2, .ease = tween::Ease::QuadIn});
  tweens.to(tween::Target::of(curAchiImg),
            {{tween::number("scaleX", curAchiImg->scale.x), 0.2}, {tween::number("scaleY", curAchiImg->scale.y), 0.2}},
            {.duration = 0.5, .delay = 1.2, .ease = tween::Ease::ElasticIn});
  tweens.to(tween::Target::of(achiBack), {{tween::number("y", achiBack->y), -kPopupHeight}},
            {.duration = 0.5, .delay = 1.3, .ease = tween::Ease::BounceIn});
  // The last tween ends at 1.3 + 0.5 = 1.8 s, so parking at 3 s cannot cut it short. A shorter
  // wait must stay above 1.8.
  ui::waitThen(tweens, life_, this, 3, [this] { sendItemOffScreen(); });
}

// Ends the cycle: clearing `displaying` lets the next update take another entry from the queue.
void achievementManager::sendItemOffScreen() {
  placePopupParts(kParkedX);
  displaying = false;
}
