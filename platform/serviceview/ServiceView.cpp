/*
 * Runs the show, rebuild and hide cycle that concrete views plug into. enterFrame() decides from
 * wanted() and the stage size whether to build, keep or clear the parts, then calls tick() on a
 * showing view, which may itself call rebuildNow(). showing_ turns true after a build and false in
 * takeDown().
 */
#include "serviceview/ServiceView.h"

#include "rt/Stage.h"

namespace serviceview {

void ServiceView::enterFrame() {
  const rt::Stage* onStage = stage();
  // The order matters: a detached view has no client left for wanted() to ask.
  const bool want = !detached_ && onStage && wanted();
  if (!want) {
    if (showing_) takeDown();
  } else {
    const double w = onStage->width(), h = onStage->height();
    if (!showing_ || w != builtW_ || h != builtH_) {
      const bool fresh = !showing_;
      takeDown();
      build(w, h, fresh);
      builtW_ = w;
      builtH_ = h;
      showing_ = true;
    }
    tick();
  }
  DisplayObjectContainer::enterFrame();
}

void ServiceView::rebuildNow() {
  if (!showing_) return;
  takeDown();
  build(builtW_, builtH_, true);
  showing_ = true;
}

void ServiceView::takeDown() {
  while (numChildren() > 0) removeChild(children().back());
  showing_ = false;
}

void ServiceView::detach() {
  // Stops a repeat call before forgetClient(), which in PostConfirmView uses the client pointer it
  // then clears.
  if (detached_) return;
  detached_ = true;
  takeDown();
  forgetClient();
}

}  // namespace serviceview
