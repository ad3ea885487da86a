#pragma once
// The visuals of the service stand-ins, in one layer at the top of the stage:
// the pre-game advert's card, the device interstitial's card, the local
// leaderboard panel and the feed-post confirmation. The stand-ins keep the
// state; each view follows its client every frame and calls back into it
// (close, hide, answer) when the player presses its buttons.
//
//   serviceview::Overlays overlays(game.stage(), game.renderer(), game.textRenderer());
//   serviceview::Watch advertView = overlays.watch(*houseAdvert);
//
// A Watch keeps one client's view on the layer; it must not outlive the client
// (keep it beside the client, declared after it). Dropping it takes the view
// away. The layer stays above everything on the stage except the pointer-
// transparent decorations at the very top (the game's pointer clip, tooltips),
// so the player's pointer is never hidden under a card.
#include <memory>
#include <vector>

#include "rt/Stage.h"
#include "serviceview/Kit.h"

namespace services {
class HouseAdvert;
class LocalInterstitial;
class LocalPlayerServices;
}  // namespace services

namespace serviceview {

class ServiceView;
class OverlayLayer;

class Watch {
 public:
  Watch() = default;
  explicit Watch(std::vector<std::weak_ptr<ServiceView>> views) : views_(std::move(views)) {}
  ~Watch() { reset(); }
  Watch(Watch&& other) noexcept = default;
  Watch& operator=(Watch&& other) noexcept;
  Watch(const Watch&) = delete;
  Watch& operator=(const Watch&) = delete;

  // Takes the views away now (their client may go after this).
  void reset();
  bool active() const;

 private:
  std::vector<std::weak_ptr<ServiceView>> views_;
};

class Overlays {
 public:
  // Puts the layer on the stage. Destroy the overlays before the game: the
  // views hold pictures of the game's renderer.
  Overlays(rt::Stage& stage, gfx::Renderer& renderer, gfx::TextRenderer& text);
  ~Overlays();
  Overlays(const Overlays&) = delete;
  Overlays& operator=(const Overlays&) = delete;

  [[nodiscard]] Watch watch(const services::HouseAdvert& advert);
  [[nodiscard]] Watch watch(services::LocalInterstitial& interstitial);
  // The leaderboard panel and the feed-post confirmation (local mode).
  [[nodiscard]] Watch watch(services::LocalPlayerServices& players);

  // The layer on the stage ("serviceOverlays").
  std::shared_ptr<rt::DisplayObjectContainer> layer() const;
  // Whether any card or panel is up.
  bool anyShowing() const;

 private:
  Watch add(std::vector<std::shared_ptr<ServiceView>> views);

  Kit kit_;
  std::shared_ptr<OverlayLayer> layer_;
};

}  // namespace serviceview
