/*
 * Fits a design into a screen undistorted and centres it.
 */
#include "shell/DeviceFit.h"

double deviceFitScale(double screenW, double screenH, double originalW, double originalH) {
  double scale = screenW / originalW;
  // On 1280 x 700, a 640 x 375 design doubled needs 750, so 700 / 375 wins.
  if (screenH < originalH * scale) scale = screenH / originalH;
  return scale;
}

core::Vec2 centredPosition(double screenW, double screenH, double scale, double designW, double designH) {
  return {(screenW - designW * scale) / 2, (screenH - designH * scale) / 2};
}
