#pragma once
// The device interstitial's in-house card: the promotion over the whole
// screen, with a close button at the top right that hides the advert (the
// stand-in then reports it closed). Up while the stand-in's card is shown.
#include <memory>

#include "services/LocalInterstitial.h"
#include "serviceview/PromoCardView.h"

namespace serviceview {

class InterstitialCardView final : public PromoCardOf<services::LocalInterstitial> {
 public:
  InterstitialCardView(Kit& kit, services::LocalInterstitial& advert);

 protected:
  void build(double stageW, double stageH, bool fresh) override;
};

}  // namespace serviceview
