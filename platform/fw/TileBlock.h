#pragma once
// A rectangle covered with a picture. With a tile size, the picture is cut
// into tiles in reading order and the block lays them out in that order,
// starting over when they run out, so a block the size of the picture shows
// the picture itself. Without one, the whole picture repeats.
#include "fw/Basic.h"
#include "gfx/Renderer.h"

namespace fw {

class TileBlock : public Basic {
 public:
  TileBlock(double x, double y, double width, double height);

  double x, y, width, height;
  double alpha = 1;
  bool antialiasing = false;

  TileBlock& loadTiles(gfx::TexturePtr texture, int tileW = 0, int tileH = 0);
  int tileCount() const;

  void draw(gfx::Renderer& r) override;

 private:
  gfx::TexturePtr texture_;
  int tileW_ = 0, tileH_ = 0;
};
using TileBlockPtr = std::shared_ptr<TileBlock>;

}  // namespace fw
