#pragma once
// The first state: the maker's logo with its jingle; a click opens the maker's
// page. At the clip's last frame the logo fades out while the menu backdrop
// fades in over 1 s, then the state switches to a new title menu.
#include <memory>

#include "fw/State.h"
#include "fw/TileBlock.h"
#include "rt/DisplayObject.h"
#include "rt/MovieClip.h"

class promoTolm : public fw::State {
 public:
  // The menu movie's symbols the state is made of: read before the first frame.
  static constexpr const char* kLogoSymbol = "logoTolm";
  static constexpr const char* kPointerSymbol = "customMouse";

  promoTolm();

  void create() override;
  void update(fw::Frame& frame) override;
  void render(gfx::Renderer& r) override;

  void btnClickHandler(const rt::Event& e);
  void btnRollOverHandler(const rt::Event& e);
  void btnRollOutHandler(const rt::Event& e);
  void endAnimation();
  void transit();
  void loadSponsorSite();

  bool logoAniDone = false;
  rt::MovieClipPtr _splash;
  fw::TileBlockPtr _backdrop;
  rt::MovieClipPtr _fmouse;  // web only

 private:
  bool web_ = true;
};
