// The settings panel: one check box per option, flipped and stored at once.
#include <functional>

#include "core/Log.h"
#include "fw/Game.h"
#include "menu/MenuOptions.h"
#include "menu/MenuState.h"
#include "shell/GameHost.h"
#include "shell/soundManager.h"
#include "store/SharedObject.h"
#include "tween/Manager.h"

namespace {

constexpr const char* kKey = "menu";
// The option titles' face: a free sans with Verdana's wide, open metrics.
constexpr const char* kTitleFont = "fonts/sans.ttf";
constexpr double kTitleSize = 11;

// Where one option's box and title start, where they come to rest, and when they set off.
struct RowPlace {
  double y, boxStartX, titleStartX, boxX, titleX, delay;
};

// Left column rows 1..5 and right column rows 1, 2 and 5.
RowPlace placeOf(int column, int row) {
  if (column == 0) {
    // Each row is 25 px lower and 15 px further right than the one above. Row 3 has step 2: y 190,
    // the box slides from 50 to 115, and the title starts and rests at 140, so it just fades in.
    // Row 5 leaves at 0.9 s instead of the 1.0 s the formula would give.
    const double step = row - 1;
    return {140 + 25 * step, 50, 140, 85 + 15 * step, 110 + 15 * step, row == 5 ? 0.9 : 0.6 + 0.1 * step};
  }
  // The intro help (row 5) slides in from the left like its box, to the same 25 px gap.
  if (row == 5) return {240, 390, 415, 375, 400, 1.2};
  // The right column follows the left one. Row 2 has step 1: y 165, the box slides from 140 to
  // 390, the title from 375 to 415, after 1.2 s.
  const double step = row - 1;
  return {140 + 25 * step, 140, 375, 375 + 15 * step, 400 + 15 * step, 1.1 + 0.1 * step};
}

soundManager* sounds() { return ui::sounds(); }

rt::GlowFilter boxGlow() {
  rt::GlowFilter g;
  g.color = 0xFFD800;
  return g;  // the runtime's defaults: alpha 1, blur 6, strength 2
}

}  // namespace

// Creates one title and one box per option of the edition. optionTitles and optionBoxes grow
// together in the order of forEdition, and layoutSettings pairs them with that list by index, so
// the order here must not change on its own.
void MenuState::buildSettings() {
  const rt::ClipLibrary& movie = host_.menuSplash;
  _settingBackVynals->gotoAndStop(1);
  addToClipLayer(_settingBackVynals);
  _menuSubItems.push_back(_settingBackVynals);
  _opttxt1->gotoAndStop(5);
  _opttxt2->gotoAndStop(6);
  for (const auto& caption : {_opttxt1, _opttxt2}) {
    addToClipLayer(caption);
    _menuSubItems.push_back(caption);
  }
  for (const MenuOption& option : menuOptions::forEdition(web_)) {
    auto title = std::make_shared<rt::TextField>(game_.textRenderer());
    gfx::TextStyle style;
    style.font = kTitleFont;
    style.size = kTitleSize;
    style.color = 0x000000;
    style.boxWidth = option.titleWidth;
    title->setDefaultFormat(style);
    title->setText(option.title);
    title->selectable = false;
    // The title lets the mouse through; just the box reacts.
    title->mouseEnabled = false;
    addToClipLayer(title);
    _menuSubItems.push_back(title);
    optionTitles.push_back(title);

    auto box = movie.create("checkBoxSkin");
    // The name is the link back to the option: the hover and click handlers look it up with byBox.
    box->name = option.box;
    // Frame 2 is checked and frame 1 is unchecked. The stored setting is read here once;
    // afterwards optionClick flips the frame itself.
    box->gotoAndStop(menuOptions::optionOn(option) ? 2 : 1);
    box->addEventListener(rt::EventType::RollOver, kKey, [this](const rt::Event& e) { optionOver(e); });
    box->addEventListener(rt::EventType::RollOut, kKey, [this](const rt::Event& e) { optionOut(e); });
    box->addEventListener(rt::EventType::Click, kKey, [this](const rt::Event& e) { optionClick(e); });
    addToClipLayer(box);
    _menuSubItems.push_back(box);
    optionBoxes.push_back(box);
  }
}

void MenuState::layoutSettings() {
  tween::Manager& tweens = game_.tweens();
  _settingBackVynals->x = 270;
  _settingBackVynals->y = -80;
  _settingBackVynals->gotoAndPlay(1);
  // Puts an item at its start, invisible, then fades and slides it in. Alpha must be zero before
  // the tween is made, or the item would stand in plain view at its start during the delay.
  auto slideIn = [&tweens](const rt::DisplayObjectPtr& item, double y, double startX, double endX, double delay,
                           std::function<void()> done = nullptr) {
    item->alpha = 0;
    item->x = startX;
    item->y = y;
    tweens.to(tween::Target::of(item),
              {{tween::number("alpha", item->alpha), 1.0}, {tween::number("x", item->x), endX}},
              {.duration = 0.2, .delay = delay, .ease = tween::Ease::ElasticOut, .onComplete = std::move(done)});
  };
  slideIn(_opttxt1, 110, 50, 65, 0.5);
  slideIn(_opttxt2, 110, 230, 360, 1.0);
  const auto& options = menuOptions::forEdition(web_);
  for (std::size_t i = 0; i < options.size(); ++i) {
    const RowPlace p = placeOf(options[i].column, options[i].row);
    // The box and its title share y and delay, so a row arrives as a pair.
    slideIn(optionBoxes[i], p.y, p.boxStartX, p.boxX, p.delay);
    // The last title in place: the panel is ready for clicks where the player sees the boxes.
    std::function<void()> done;
    if (i + 1 == options.size()) done = [] { core::trace("menu: settings in place"); };
    slideIn(optionTitles[i], p.y, p.titleStartX, p.titleX, p.delay, std::move(done));
  }
}

void MenuState::optionOver(const rt::Event& e) {
  if (mouseLocked || game_.paused()) return;
  auto* box = e.currentTarget;
  if (auto* sound = sounds()) sound->playAction1Sound();
  box->filters = {boxGlow()};
  if (web_) {
    pointerFrame(2);
    if (const MenuOption* option = menuOptions::byBox(web_, box->name)) showTip(option->tip);
  }
}

void MenuState::optionOut(const rt::Event& e) {
  // Unlike optionOver, this does not test for a pause, so a glow can still be cleared while the
  // game is paused.
  if (mouseLocked) return;
  e.currentTarget->filters.clear();
  if (web_) {
    pointerFrame(1);
    hideTip();
  }
}

void MenuState::optionClick(const rt::Event& e) {
  if (mouseLocked) return;
  auto* box = dynamic_cast<rt::MovieClip*>(e.currentTarget);
  const MenuOption* option = box ? menuOptions::byBox(web_, box->name) : nullptr;
  // A target that is no movie clip, or a name that matches no option, ends here before any sound
  // or change.
  if (!option) return;
  if (auto* sound = sounds()) sound->playAction2Sound();
  // The frame flips first and nowOn is read from it. The other options flip their key separately,
  // which stays in step because buildSettings took the first frame from the same setting.
  box->gotoAndStop(box->currentFrame() == 1 ? 2 : 1);
  const bool nowOn = box->currentFrame() == 2;
  if (option->box == menuOptions::kIntroHelpBox) {
    // Off: no tutorial part shows again; on: the whole tutorial from the next game.
    const int flag = nowOn ? 0 : 1;
    keys::showHowTo.set(nlohmann::json::array({flag, flag, flag}));
  } else {
    option->key->assign(!option->key->on());
  }
  // The menu music follows its option at once. The key is read after the flip above, so this block
  // has to stay behind it.
  if (option->box == menuOptions::kEnvironmentalBox) {
    if (auto* sound = sounds()) {
      if (option->key->on()) {
        sound->playMainMenuBackSound(1);
      } else {
        sound->stopMainMenuBackSound();
      }
    }
  }
  // Comes last because writeOptions is handed no values, just the store and the edition, so the
  // keys must already hold the new state.
  updateSO();
  core::trace(std::string("menu: option ") + option->box + (nowOn ? " on" : " off"));
}

void MenuState::updateSO() { menuOptions::writeOptions(*so, web_); }
