#include "ui/achievement.h"

#include "fw/Assets.h"
#include "shell/soundManager.h"
#include "ui/uiKit.h"

const char* achievement::iconSheet() { return ui::onDevice() ? "device/achievement.png" : "web/achievement.png"; }

int achievement::iconSide() { return ui::onDevice() ? 50 : 32; }

achievement::achievement(fw::Assets& assets, int pid, std::string ptitle, std::string pdesc, double ppoint,
                         int pimgageId, std::optional<std::string> _thumbURL)
    : assets_(&assets),
      id(pid),
      title(std::move(ptitle)),
      description(std::move(pdesc)),
      imageId(pimgageId),
      thumbURL(std::move(_thumbURL)),
      point(ppoint) {}

fw::SpritePtr achievement::createAchieveImgage() const {
  auto sprite = std::make_shared<fw::Sprite>();
  const int side = iconSide();
  sprite->loadGraphic(assets_->texture(iconSheet()), true, side, side);
  sprite->setFrame(imageId);
  return sprite;
}

void achievement::dispayIcon(ItemCallback _clickFunc, ItemCallback _overFun, ItemCallback _outFunc) {
  clickFunc_ = std::move(_clickFunc);
  overFunc_ = std::move(_overFun);
  outFunc_ = std::move(_outFunc);
  icon = createAchieveImgage();
  add(icon);
  // The hit area is exactly the icon; the button shows nothing of its own.
  auto clear = std::make_shared<fw::Sprite>();
  clear->makeGraphic(int(icon->width), int(icon->height), 0x00000000);
  _button = std::make_shared<fw::Button>(icon->x, icon->y, clear, nullptr, [this] { clicked(); });
  _button->onOver = [this] { pointerOver(); };
  _button->onOut = [this] { pointerOut(); };
  add(_button);
}

void achievement::clicked() {
  if (!clickFunc_) return;
  // On the web only an earned, unshared achievement asks for a post; on the
  // device every icon opens its details.
  if (!ui::onDevice() && !(achieved && !shared)) return;
  clickFunc_(_handler());
}

void achievement::pointerOver() {
  if (achieved) highLightIcon(true);
  if (overFunc_) overFunc_(_handler());
}

void achievement::pointerOut() {
  highLightIcon(false);
  if (outFunc_) outFunc_(_handler());
}

void achievement::lock() {
  if (icon) icon->setFrame(0);
}

void achievement::highLightIcon(bool flag) {
  if (!icon || icon->frame() == 0 || !achieved) return;
  if (flag) {
    if (auto* sound = ui::sounds()) sound->playAction1Sound();
    icon->setFrame(imageId + 10);
  } else {
    icon->setFrame(imageId);
  }
}

void achievement::update(fw::Frame& frame) {
  fw::Group::update(frame);
  // The hit area follows the icon wherever its owner moves or tweens it.
  if (icon && _button) {
    _button->x = icon->x;
    _button->y = icon->y;
  }
}
