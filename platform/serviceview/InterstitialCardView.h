#pragma once
// The device interstitial's in-house card: the promotion over the whole
// screen, with a close button at the top right that hides the advert (the
// stand-in then reports it closed). Up while the stand-in's card is shown.
#include <memory>

#include "serviceview/ServiceView.h"

namespace services {
class LocalInterstitial;
}

namespace serviceview {

class PromoArt;

class InterstitialCardView final : public ServiceView {
 public:
  InterstitialCardView(Kit& kit, services::LocalInterstitial& advert);

 protected:
  bool wanted() const override;
  void build(double stageW, double stageH, bool fresh) override;
  void tick() override;
  void forgetClient() override { advert_ = nullptr; }

 private:
  services::LocalInterstitial* advert_;
  std::shared_ptr<PromoArt> art_;
  long frame_ = 0;
};

}  // namespace serviceview
