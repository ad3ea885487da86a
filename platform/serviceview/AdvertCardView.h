#pragma once
// The pre-game advert's in-house card: the promotion over the whole stage
// with a ring counting down the seconds left, up while the advert's card is.
#include <memory>

#include "services/HouseAdvert.h"
#include "serviceview/PromoCardView.h"

namespace rt {
class Bitmap;
class TextField;
}  // namespace rt

namespace serviceview {

class AdvertCardView final : public PromoCardOf<const services::HouseAdvert> {
 public:
  AdvertCardView(Kit& kit, const services::HouseAdvert& advert);

  // The whole seconds the countdown shows (0 when not showing).
  int shownSeconds() const { return shownSeconds_; }

 protected:
  void build(double stageW, double stageH, bool fresh) override;
  void tick() override;

 private:
  void drawRing(double fraction);
  gfx::Path arc(double fraction) const;

  std::shared_ptr<rt::Bitmap> ring_;
  std::shared_ptr<rt::TextField> count_;
  double ringX_ = 0, ringY_ = 0, ringR_ = 0, scale_ = 1;
  double firstRemaining_ = 0;
  int shownSeconds_ = 0;
};

}  // namespace serviceview
