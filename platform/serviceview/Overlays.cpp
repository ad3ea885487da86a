/*
 * Hosts the service views in one stage layer and ties each view's stay there to a Watch. watch()
 * makes the views for a client, and add() gives them to the layer and keeps only weak handles in
 * the returned Watch. Resetting or destroying the Watch detaches its views and removes them. The
 * layer corrects its own place on the stage every frame, before its views step.
 */
#include "serviceview/Overlays.h"

#include <algorithm>

#include "serviceview/AdvertCardView.h"
#include "serviceview/InterstitialCardView.h"
#include "serviceview/LeaderboardPanelView.h"
#include "serviceview/PostConfirmView.h"

namespace serviceview {

// The container on the stage. Before its views step, it moves itself under
// the run of pointer-transparent objects at the top of the stage (so the
// game's pointer clip stays visible) and above everything else.
class OverlayLayer final : public rt::DisplayObjectContainer {
 public:
  void enterFrame() override {
    keepOnTop();
    DisplayObjectContainer::enterFrame();
  }

  void keepOnTop() {
    rt::DisplayObjectContainer* stage = parent();
    if (!stage) return;
    const auto& siblings = stage->children();
    std::size_t index = siblings.size();
    while (index > 0 && (!siblings[index - 1]->mouseEnabled || siblings[index - 1].get() == this)) --index;
    // `index` counts the objects that belong under the layer, itself excluded.
    const auto self = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
    const std::size_t at = std::size_t(self - siblings.begin());
    // Taking the layer out of a lower place shifts the later objects down by one, hence index - 1.
    // For layer, game, pointer clip: index stops at 2 and at is 0, so the layer moves to 1,
    // between the other two.
    const std::size_t wanted = at < index ? index - 1 : index;
    if (at != wanted) stage->addChildAt(shared_from_this(), wanted);
  }
};

Watch& Watch::operator=(Watch&& other) noexcept {
  if (this != &other) {
    // The views held so far are detached before the new handles come in. The self check keeps an
    // assignment to itself from dropping them.
    reset();
    views_ = std::move(other.views_);
    other.views_.clear();
  }
  return *this;
}

void Watch::reset() {
  for (auto& weak : views_) {
    if (auto view = weak.lock()) {
      // Detach comes first, while the client can still be told; removal then drops the layer's
      // hold on the view.
      view->detach();
      if (auto* owner = view->parent()) owner->removeChild(view);
    }
  }
  views_.clear();
}

bool Watch::active() const {
  // True as long as a view object exists, even if it is not on screen.
  return std::any_of(views_.begin(), views_.end(), [](const auto& w) { return !w.expired(); });
}

Overlays::Overlays(rt::Stage& stage, gfx::Renderer& renderer, gfx::TextRenderer& text)
    : kit_(renderer, text), layer_(std::make_shared<OverlayLayer>()) {
  layer_->name = "serviceOverlays";
  stage.addChild(layer_);
  layer_->keepOnTop();
}

Overlays::~Overlays() {
  // Views still watched let go of their clients; their Watches then do nothing.
  for (const auto& child : layer_->children()) {
    if (auto view = std::dynamic_pointer_cast<ServiceView>(child)) view->detach();
  }
  while (layer_->numChildren() > 0) layer_->removeChild(layer_->children().back());
  if (rt::DisplayObjectContainer* stage = layer_->parent()) stage->removeChild(layer_);
}

Watch Overlays::add(std::vector<std::shared_ptr<ServiceView>> views) {
  std::vector<std::weak_ptr<ServiceView>> handles;
  for (auto& view : views) {
    layer_->addChild(view);
    handles.push_back(view);
  }
  return Watch(std::move(handles));
}

Watch Overlays::watch(const services::HouseAdvert& advert) {
  return add({std::make_shared<AdvertCardView>(kit_, advert)});
}

Watch Overlays::watch(services::LocalInterstitial& interstitial) {
  return add({std::make_shared<InterstitialCardView>(kit_, interstitial)});
}

Watch Overlays::watch(services::LocalPlayerServices& players) {
  // One Watch covers both views, so they leave together. The confirmation is added last and lies
  // above the leaderboard.
  return add({std::make_shared<LeaderboardPanelView>(kit_, players), std::make_shared<PostConfirmView>(kit_, players)});
}

std::shared_ptr<rt::DisplayObjectContainer> Overlays::layer() const { return layer_; }

bool Overlays::anyShowing() const {
  return std::any_of(layer_->children().begin(), layer_->children().end(), [](const auto& child) {
    auto view = std::dynamic_pointer_cast<ServiceView>(child);
    return view && view->showing();
  });
}

}  // namespace serviceview
