#pragma once
// How the device edition fits its 640 x 375 design into the screen: the
// smaller of the two ratios (the width ratio when exactly in proportion), and
// the centring the menu and boards apply on top of it.
#include "core/Geometry.h"

double deviceFitScale(double screenW, double screenH, double originalW, double originalH);
core::Vec2 centredPosition(double screenW, double screenH, double scale, double designW = 640, double designH = 375);
