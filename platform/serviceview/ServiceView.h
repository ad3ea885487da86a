#pragma once
// One service's visuals. Each frame (enterFrame) the view asks its client
// whether it should be on screen: it builds itself when it should and is not,
// rebuilds when the stage changed size, and takes its parts down when it
// should no longer be there. A view whose client went away (detach) shows
// nothing.
#include "rt/DisplayObject.h"
#include "serviceview/Kit.h"

namespace serviceview {

class ServiceView : public rt::DisplayObjectContainer {
 public:
  explicit ServiceView(Kit& kit) : kit_(kit) {}

  void enterFrame() override;
  bool showing() const { return showing_; }
  // The client is going away: take the view down and never ask it again.
  void detach();

 protected:
  // Whether the client wants this view on screen now (never called once detached).
  virtual bool wanted() const = 0;
  // Builds the parts for a stage of this size (children are already cleared).
  // `fresh`: the view is coming up, rather than being rebuilt for a new size.
  virtual void build(double stageW, double stageH, bool fresh) = 0;
  // Per frame while showing (countdowns, animation).
  virtual void tick() {}
  // The client is forgotten here; called once by detach().
  virtual void forgetClient() = 0;

  Kit& kit() { return kit_; }
  gfx::TextRenderer& text() { return kit_.text(); }
  // Builds the view again now, as if it were coming up (its content changed).
  void rebuildNow();

 private:
  void takeDown();

  Kit& kit_;
  bool showing_ = false;
  bool detached_ = false;
  double builtW_ = 0, builtH_ = 0;
};

}  // namespace serviceview
