#pragma once
// A panel of any size drawn from one small picture by nine-slice scaling: the
// corners keep their size, the edges stretch along their length, the centre
// both ways. The nine scaled draws happen only when the panel is built or its
// look changes; each frame only copies the cached picture, which is as many
// pixels a unit as the source (a panel of a finer picture stays sharp).
#include <memory>
#include <string>
#include <vector>

#include "core/Geometry.h"
#include "fw/Basic.h"
#include "gfx/Renderer.h"

namespace fw {
class Game;
}

// One of the nine cells: where it comes from in the source and where it goes.
struct NineSliceCell {
  core::Rect source, dest;
};

// The cells for a source of srcW x srcH cut by `grid` (the centre slice) into a
// panel of w x h, column by column, top to bottom. Cells without area on
// either side are left out: nothing is drawn there.
std::vector<NineSliceCell> nineSliceCells(int srcW, int srcH, core::Rect grid, int w, int h);

class NineGridSprite : public fw::Basic {
 public:
  // `BitmapClass` names the image asset (shared through the framework's cache);
  // the panel draws with the framework's renderer.
  NineGridSprite(fw::Game& game, double X, double Y, double Width, double Height, const std::string& BitmapClass,
                 core::Rect Grid, bool Smoothing = false);
  // The same on a given renderer and source texture (tests, tools).
  NineGridSprite(gfx::Renderer& renderer, double X, double Y, double Width, double Height, gfx::TexturePtr source,
                 core::Rect Grid, bool Smoothing = false);
  ~NineGridSprite() override;

  double x = 0, y = 0, width = 0, height = 0;

  bool smoothing() const { return _smoothing; }
  void smoothing(bool value);  // rebuilds, also when unchanged
  std::uint32_t color() const { return _color; }
  void color(std::uint32_t value);  // rebuilds, also when unchanged
  double alpha() const { return _alpha; }
  void alpha(double value);  // clamped to [0, 1]; rebuilds only when it changes

  void buildScaledImage();
  // The cached panel (none once destroyed) and its pixels, read back.
  const gfx::RenderTargetPtr& scaledImage() const { return _scaledImage; }
  gfx::Image scaledPixels() const;
  int buildCount() const { return builds_; }

  void draw(gfx::Renderer& r) override;
  void destroy() override;

 private:
  gfx::Renderer* renderer_;
  gfx::TexturePtr _sourceImage;
  core::Rect _grid;
  gfx::RenderTargetPtr _scaledImage;
  core::Rect _copyRect;   // the cache's pixels
  double _copyScale = 1;  // units a pixel of it
  bool _smoothing = false;
  std::uint32_t _color = 0xFFFFFF;
  double _alpha = 1;
  int builds_ = 0;
};
using NineGridSpritePtr = std::shared_ptr<NineGridSprite>;
