/*
 * Puts a stage-sized backdrop and then a scaled, centred panel into a view, and returns the panel
 * for the caller to fill. The backdrop goes in first so that the panel lies above it.
 */
#include "serviceview/ModalPanel.h"

#include <cmath>

#include "rt/Shape.h"
#include "serviceview/Style.h"

namespace serviceview {

std::shared_ptr<rt::DisplayObjectContainer> addModalPanel(Kit& kit, rt::DisplayObjectContainer& view, double stageW,
                                                          double stageH, double panelW, double panelH, double scale) {
  auto dim = std::make_shared<rt::Shape>();
  gfx::Path all;
  all.rect(0, 0, stageW, stageH);
  dim->fill(all, palette::kBackdrop);
  dim->name = "backdrop";
  view.addChild(dim);

  auto panel = std::make_shared<rt::DisplayObjectContainer>();
  panel->name = "panel";
  panel->scaleX = panel->scaleY = scale;
  // The scaled size is what gets centred: a 300 wide panel at scale 1.5 on a 640 wide stage starts
  // at (640 - 450) / 2 = 95.
  panel->x = std::round((stageW - panelW * scale) / 2);
  panel->y = std::round((stageH - panelH * scale) / 2);
  auto plate = std::make_shared<rt::Shape>();
  plate->fill(roundedRect(0, 0, panelW, panelH, 12), palette::kPanel);
  plate->filters = {panelShadow()};
  // Drawn at the panel's own size; the picture scales with the panel.
  panel->addChild(kit.flatten(*plate));
  view.addChild(panel);
  return panel;
}

}  // namespace serviceview
