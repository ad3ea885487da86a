#pragma once
// The edition's ten achievements: restored from the local store, granted once
// each during play, stored at every change and announced one at a time by a
// "New Achievement" pop-up that slides in at the top of the canvas.
//
// The store key `achievements` (mirrored in the dictionary under the same key)
// holds a list of ten records {id, achieved, shared} in list order, or null
// before the first write.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "fw/Group.h"
#include "fw/Sprite.h"
#include "fw/Text.h"
#include "shell/Keys.h"
#include "shell/StoreKeys.h"
#include "ui/achievement.h"
#include "ui/uiKit.h"

namespace fw {
class Game;
}
namespace store {
class SharedObject;
}
class GameHost;

struct AchievementQueueEntry {
  achievementPtr achievementItem;
  double achievementStayOnScreen = 3;  // seconds before the hide begins
  double achievementDelay = 0;         // seconds before the pop-up starts
};

class achievementManager : public fw::Group {
 public:
  static constexpr const char* kStoreName = storeKeys::storeName;
  static constexpr const char* kKey = keys::achievements.name;  // the store's key too
  static constexpr double kPopupWidth = 300, kPopupHeight = 80;
  static constexpr double kPopupX = 300;    // the panel's left edge while showing
  static constexpr double kParkedX = 1000;  // right of the canvas

  // `game` gives the store, the tweens, the fonts and the icons; `host` the
  // maker's site and the player services (null: the defaults, no services).
  // Both outlive the manager.
  achievementManager(fw::Game& game, GameHost* host);

  void init();
  void addNewAchievement(const achievementPtr& _achievement);
  achievementPtr createAchievement(int pid, const std::string& ptitle, const std::string& pdesc, double ppoint,
                                   int pimg, const std::optional<std::string>& pURL);
  // Grants `pid` once: marks it, queues its pop-up, saves and (web) reports
  // it. Ids already won or outside the list change nothing.
  void setAchieved(int pid, double stayOnScreen = 3, double _delay = 0);
  void showAchievement(const achievementPtr& _achievement, double stayOnScreen = 3, double _delay = 0);
  void hideAchievement();
  void sendItemOffScreen();
  void loadAchievements();
  void saveAchievements();

  void update(fw::Frame& frame) override;

  // The stored record list built from the items' current state.
  nlohmann::json records() const;

  bool displaying = false;
  std::vector<achievementPtr> achievements;
  fw::SpritePtr curAchiImg;
  fw::SpritePtr achiBack;
  fw::TextPtr txtAchiLabel, txtAchiTitle, txtAchiDescription;
  std::vector<AchievementQueueEntry> achievementQueue;

 private:
  void placePopupParts(double x);
  fw::Game* game_;
  GameHost* host_;
  bool web_;
  std::shared_ptr<store::SharedObject> so;
  LifeToken life_;
};
using achievementManagerPtr = std::shared_ptr<achievementManager>;
