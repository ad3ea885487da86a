/*
 * Builds and runs a pop-up menu out of ordinary display objects. Adding or clearing items calls
 * layout, which throws the children away and rebuilds background and rows; showAt and hide only
 * attach the finished menu to a host or detach it. Each row handles its own roll-over, roll-out
 * and click, and a click hands the item's callback to the main queue.
 */
#include "rt/ContextMenu.h"

#include <algorithm>

#include "rt/Shape.h"
#include "rt/TextField.h"

namespace rt {

namespace {
constexpr core::ARGB kBackground = 0xFFF4F4F4, kBorder = 0xFF9A9A9A, kHighlight = 0xFF3D7BD9;
constexpr core::RGB kText = 0x202020, kTextHighlighted = 0xFFFFFF;
constexpr double kTextInset = 12;

std::shared_ptr<Shape> box(double w, double h, core::ARGB fill, core::ARGB border = 0) {
  auto s = std::make_shared<Shape>();
  gfx::Path p;
  p.rect(0, 0, w, h);
  s->fill(p, fill);
  if (border) {
    gfx::Path outline;
    // Inset by half a pixel so that the 1-wide stroke, centred on its path, stays inside the box
    // and covers its outermost pixels.
    outline.rect(0.5, 0.5, w - 1, h - 1);
    s->stroke(outline, 1, border);
  }
  return s;
}
}  // namespace

ContextMenu::ContextMenu(gfx::TextRenderer* text, core::MainQueue& queue) : text_(text), queue_(&queue) {
  name = "contextMenu";
  itemStyle.font = "fonts/sans.ttf";
  itemStyle.size = 12;
  itemStyle.color = kText;
}

void ContextMenu::addItem(const std::string& text, std::function<void()> callback) {
  items_.push_back({text, std::move(callback), nullptr});
  layout();
}

void ContextMenu::clearItems() {
  items_.clear();
  layout();
}

// Labels are made first, since every row needs the final width and that depends on the widest
// text.
void ContextMenu::layout() {
  while (numChildren() > 0) removeChild(children().back());
  double widest = 0;
  std::vector<std::shared_ptr<TextField>> labels;
  for (const auto& item : items_) {
    auto t = std::make_shared<TextField>(text_);
    t->setDefaultFormat(itemStyle);
    t->setText(item.text);
    widest = std::max(widest, t->width());
    labels.push_back(t);
  }
  // Texts up to 126 wide keep the minimum of 150; one of 140 gives 140 + 24 = 164.
  width_ = std::max(kMinWidth, widest + 2 * kTextInset);
  background_ = box(width_, menuHeight(), kBackground, kBorder);
  background_->name = "background";
  addChild(background_);

  for (size_t i = 0; i < items_.size(); ++i) {
    auto row = std::make_shared<DisplayObjectContainer>();
    row->name = "item" + std::to_string(i + 1);
    row->y = kPadding + rowHeight * double(i);
    auto highlight = box(width_ - 2, rowHeight, kHighlight);
    highlight->x = 1;
    highlight->visible = false;
    row->addChild(highlight);
    auto label = labels[i];
    label->x = kTextInset - TextField::kGutter;
    label->y = std::max(0.0, (rowHeight - label->height()) / 2);
    row->addChild(label);
    // The whole row takes the pointer, not just the letters.
    auto area = box(width_, rowHeight, 0x01000000);
    // With alpha 0 render skips the area, yet pick still finds it, as pick looks at `visible` and
    // not at alpha. Hiding it would lose the pointer too.
    area->alpha = 0;
    row->addChild(area);
    // Makes pick answer with the row, which holds the listeners, whichever child was hit.
    row->mouseChildren = false;

    std::weak_ptr<Shape> weakHighlight = highlight;
    std::weak_ptr<TextField> weakLabel = label;
    auto paint = [this, weakHighlight, weakLabel](bool on) {
      if (auto h = weakHighlight.lock()) h->visible = on;
      if (auto l = weakLabel.lock()) {
        gfx::TextStyle s = itemStyle;
        s.color = on ? kTextHighlighted : itemStyle.color;
        l->setDefaultFormat(s);
      }
    };
    row->addEventListener(EventType::RollOver, "menu", [paint](const Event&) { paint(true); });
    row->addEventListener(EventType::RollOut, "menu", [paint](const Event&) { paint(false); });
    auto callback = items_[i].callback;
    row->addEventListener(EventType::Click, "menu", [this, callback, paint](const Event&) {
      // Rows are kept between openings, so a highlight left on here would still show at the next
      // showAt.
      paint(false);
      hide();
      if (callback) queue_->post(callback);
    });
    items_[i].row = row;
    addChild(row);
  }
}

void ContextMenu::showAt(DisplayObjectContainer& host, core::Vec2 point, double stageWidth, double stageHeight) {
  if (items_.empty()) return;
  // On a stage 800 wide, a 150 wide menu asked for at 750 opens at 650. The inner max keeps the
  // upper bound from going below 0 when the menu is larger than the stage, as std::clamp requires
  // ordered bounds.
  x = std::clamp(point.x, 0.0, std::max(0.0, stageWidth - width_));
  y = std::clamp(point.y, 0.0, std::max(0.0, stageHeight - menuHeight()));
  scaleX = scaleY = 1;
  rotation = 0;
  visible = true;
  // Needs the menu to be owned by a shared_ptr. If it is already open in this host, adding it
  // again moves it to the top.
  host.addChild(std::static_pointer_cast<DisplayObject>(shared_from_this()));
}

void ContextMenu::hide() {
  if (auto* p = parent()) p->removeChild(shared_from_this());
}

}  // namespace rt
