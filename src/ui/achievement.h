#pragma once
// One achievement of the edition's list: its texts and icon, whether the
// player has earned (and, on the web, shared) it, and the icon with an
// invisible button that the title menu shows in its achievement row.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "fw/Button.h"
#include "fw/Group.h"
#include "fw/Sprite.h"

namespace fw {
class Assets;
}

class achievement : public fw::Group, public std::enable_shared_from_this<achievement> {
 public:
  using ItemCallback = std::function<void(const std::shared_ptr<achievement>&)>;

  // The icon sheet: frame 0 locked, 1..10 the icons, 11..20 their highlights.
  static const char* iconSheet();  // by edition
  static int iconSide();           // 32 on the web, 50 on the device

  // The icons come from `assets`, which outlives the item.
  achievement(fw::Assets& assets, int pid, std::string ptitle, std::string pdesc, double ppoint, int pimgageId,
              std::optional<std::string> _thumbURL = std::nullopt);

  bool getAchieved() const { return achieved; }
  void setAchieved(bool flag = true) { achieved = flag; }
  bool getShared() const { return shared; }
  void setShared(bool flag = true) { shared = flag; }
  // Empty when the item was made without an address.
  const std::optional<std::string>& getThumbURL() const { return thumbURL; }
  void setThumbURL(std::string URL) { thumbURL = std::move(URL); }
  int getID() const { return id; }
  const std::string& getTitle() const { return title; }
  const std::string& getDescription() const { return description; }
  int getImageId() const { return imageId; }
  double getPoint() const { return point; }

  // A new sprite of the icon sheet showing frame `imageId`; the caller owns it.
  fw::SpritePtr createAchieveImgage() const;
  // Makes `icon` and the invisible `_button` over it; each callback gets the item.
  void dispayIcon(ItemCallback _clickFunc = nullptr, ItemCallback _overFun = nullptr, ItemCallback _outFunc = nullptr);
  void lock();
  void highLightIcon(bool flag = true);
  // The item itself, as every callback receives it.
  std::shared_ptr<achievement> _handler() { return shared_from_this(); }

  void update(fw::Frame& frame) override;

  fw::SpritePtr icon;
  fw::ButtonPtr _button;

 private:
  void clicked();
  void pointerOver();
  void pointerOut();

  fw::Assets* assets_;
  int id;
  std::string title;
  std::string description;
  int imageId;
  std::optional<std::string> thumbURL;
  double point = 0;
  bool achieved = false;
  bool shared = false;
  ItemCallback clickFunc_, overFunc_, outFunc_;
};
using achievementPtr = std::shared_ptr<achievement>;
