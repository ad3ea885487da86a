#pragma once
// What both in-house advert cards share: the promotion over the whole stage
// with the "Advertisement" tag at its top left, up while the advert's card
// is. Only the art's lights move.
#include <memory>

#include "serviceview/ServiceView.h"

namespace serviceview {

class PromoArt;

class PromoCardView : public ServiceView {
 protected:
  using ServiceView::ServiceView;

  // The art for a stage of that size, its text and balls at `scale`, and the
  // tag `tagTop` units (before scaling) below the top.
  void buildArt(double stageW, double stageH, double scale, double tagTop);
  // Moves the lights a frame on.
  void tick() override;
  PromoArt& art() { return *art_; }
  void restartLights() { frame_ = 0; }

 private:
  std::shared_ptr<PromoArt> art_;
  long frame_ = 0;
};

// The card of one kind of advert, which says whether its card is up.
template <class Advert>
class PromoCardOf : public PromoCardView {
 protected:
  PromoCardOf(Kit& kit, Advert& advert) : PromoCardView(kit), advert_(&advert) {}

  bool wanted() const override { return advert_->cardVisible(); }
  void forgetClient() override { advert_ = nullptr; }

  Advert* advert_;
};

}  // namespace serviceview
