#pragma once
// The ten achievements of each edition, as the player reads them.
#include <array>
#include <string>

struct AchievementText {
  const char* title;
  const char* description;
};

using AchievementList = std::array<AchievementText, 10>;

const AchievementList& webAchievementList();
const AchievementList& deviceAchievementList();

// The web share post's thumbnail of the achievement whose icon is `imageId`
// (1 to 10): a picture on the maker's site, numbered like the icon.
std::string webAchievementThumbURL(const std::string& makerSite, int imageId);
