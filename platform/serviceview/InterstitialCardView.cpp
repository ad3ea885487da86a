#include "serviceview/InterstitialCardView.h"

#include <cmath>

#include "services/LocalInterstitial.h"
#include "serviceview/PanelButton.h"
#include "serviceview/PromoArt.h"
#include "serviceview/Style.h"

namespace serviceview {

InterstitialCardView::InterstitialCardView(Kit& kit, services::LocalInterstitial& advert) : PromoCardOf(kit, advert) {
  name = "interstitialCard";
}

void InterstitialCardView::build(double stageW, double stageH, bool fresh) {
  if (fresh) restartLights();
  // The device canvas is 640x375 before it is scaled to the screen.
  const double s = contentScale(stageW, stageH, 640, 375);

  buildArt(stageW, stageH, s, 12);

  auto pitch = makeLabel(text(), "Another frame? The table is ready.", textStyle(kTextSize * s, palette::kCream));
  pitch->alpha = 0.85;
  pitch->x = std::round((stageW - pitch->width()) / 2);
  pitch->y = std::round(art().headlineBottom() + 14 * s);
  addChild(pitch);

  // Hiding is the stand-in's business: it reports closed, and the card goes
  // when the stand-in says it is no longer shown.
  const double d = 36 * s;
  auto close = PanelButton::make(text(), "", d, d, PanelButton::Look::Close, [this] {
    if (advert_) advert_->hide();
  });
  close->name = "closeButton";
  close->x = std::round(stageW - d - 10 * s);
  close->y = std::round(10 * s);
  addChild(close);
}

}  // namespace serviceview
