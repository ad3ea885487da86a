#pragma once
// The pre-game advert's in-house card: the promotion over the whole stage
// with a ring counting down the seconds left, up while the advert's card is.
#include <memory>

#include "serviceview/ServiceView.h"

namespace services {
class HouseAdvert;
}
namespace rt {
class Shape;
class TextField;
}  // namespace rt

namespace serviceview {

class PromoArt;

class AdvertCardView final : public ServiceView {
 public:
  AdvertCardView(Kit& kit, const services::HouseAdvert& advert);

  // The whole seconds the countdown shows (0 when not showing).
  int shownSeconds() const { return shownSeconds_; }

 protected:
  bool wanted() const override;
  void build(double stageW, double stageH, bool fresh) override;
  void tick() override;
  void forgetClient() override { advert_ = nullptr; }

 private:
  void drawRing(double fraction);

  const services::HouseAdvert* advert_;
  std::shared_ptr<PromoArt> art_;
  std::shared_ptr<rt::Shape> ring_;
  std::shared_ptr<rt::TextField> count_;
  double ringX_ = 0, ringY_ = 0, ringR_ = 0, scale_ = 1;
  double firstRemaining_ = 0;
  int shownSeconds_ = 0;
  long frame_ = 0;
};

}  // namespace serviceview
