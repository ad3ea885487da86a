/*
 * Holds the fixed achievement texts of the web and device editions, ten title and description
 * pairs each, and builds thumbnail addresses for the web. A title does not identify the same task
 * in both: "Living Legend" means a high score three times on the web, but 50 balls in survival
 * mode on the device.
 */
#include "ui/achievementLists.h"

const AchievementList& webAchievementList() {
  // Built on the first call; each later call returns a reference to the same list.
  static const AchievementList list = {{
      {"Blindfolded", "Played without shot advice [ turn off - Settings > Aim Hint Line]"},
      {"Sitting Ducks", "Sunk multiple balls in a single shot"},
      {"Triple Combo", "Sink 3x combo"},
      {"Mr. Clean", "Cleared table without playing any foul shot"},
      {"Combo Master", "Sink 7x combo"},
      {"Legend Returns", "Beat/tie own high score"},
      {"Living Legend", "Beat/tie own high score 3 times"},
      {"Combo Winzard", "Sink 9x combo"},
      {"Three Cheers!", "Scored 3 max bonus in a row"},
      {"Hitman", "Sunk all in less than 17 shots"},
  }};
  return list;
}

const AchievementList& deviceAchievementList() {
  static const AchievementList list = {{
      {"Eyes closed", "Complete a game in classic mode with 'Aim Hint Line' off in Settings)"},
      {"Three Cheers!", "Pocket three balls in a single shot"},
      {"Fighter", "Pocket 25 balls in survival mode"},
      {"Smooth Criminal", "Cleared table in classic mode without any foul shot "},
      {"Combo Wizard", "Reach 9x combo in classic mode"},
      {"Warrior", "Score 2000 or more in classic mode"},
      {"Warlock", "Beat/tie own high score 5 times in classic mode"},
      {"Living Legend", "Pocket 50 balls in survival mode"},
      {"Speed Runner", "Scored 5 max bonus in a row in classic mode"},
      {"Hitman", "Pocket all in less than 17 shots in classic mode"},
  }};
  return list;
}

std::string webAchievementThumbURL(const std::string& makerSite, int imageId) {
  std::string base = makerSite;
  // The slash is added only where it is missing, so a site given with or without one yields the
  // same address. An empty site stays empty and gives a relative path.
  if (!base.empty() && base.back() != '/') base += '/';
  return base + "vantrel/achievements/thumb" + std::to_string(imageId) + ".png";
}
