#pragma once
// The look shared by every service view: colours, type sizes, rounded panels
// and their shadow. The pixel font is drawn at multiples of its 16-px design
// size so its strokes stay crisp.
#include <memory>
#include <string>

#include "core/Geometry.h"
#include "gfx/Renderer.h"
#include "gfx/Text.h"
#include "rt/Filters.h"
#include "rt/TextField.h"

namespace serviceview {

namespace palette {
inline constexpr core::ARGB kFeltDeep = 0xFF06251B;
inline constexpr core::ARGB kFelt = 0xFF0E4A35;
inline constexpr core::ARGB kFeltLight = 0xFF2F8F63;
inline constexpr core::RGB kGold = 0xF2C55C;
inline constexpr core::RGB kCream = 0xF7F2E6;
inline constexpr core::ARGB kPanel = 0xFFFBF8F1;
inline constexpr core::ARGB kPanelRule = 0xFFE6DFCF;
inline constexpr core::ARGB kRowTint = 0xFFF2EDE1;
inline constexpr core::ARGB kMarkedRow = 0xFFFFE7A8;
inline constexpr core::RGB kInk = 0x1F2A30;
inline constexpr core::RGB kInkSoft = 0x6B7479;
inline constexpr core::ARGB kPrimary = 0xFF1F7A52;
inline constexpr core::ARGB kPrimaryHover = 0xFF26935F;
inline constexpr core::ARGB kSecondary = 0xFFE4DED1;
inline constexpr core::ARGB kSecondaryHover = 0xFFD6CFBF;
inline constexpr core::ARGB kBackdrop = 0x99000000;  // dims the game under a panel
}  // namespace palette

inline constexpr const char* kFont = "fonts/pixel.ttf";
inline constexpr double kTextSize = 16;
inline constexpr double kHeadingSize = 32;

// A closed rounded rectangle; the radius is clamped to half the shorter side.
gfx::Path roundedRect(double x, double y, double w, double h, double radius);

gfx::TextStyle textStyle(double size, core::RGB color, gfx::Align align = gfx::Align::Left, double boxWidth = 0);
// An autosized text field in the pixel font, drawn without smoothing.
std::shared_ptr<rt::TextField> makeLabel(gfx::TextRenderer& text, const std::string& content,
                                         const gfx::TextStyle& style);
// The soft shadow under a panel.
rt::DropShadowFilter panelShadow();

// Whole-number scale for content designed at designW x designH, never below 1,
// so pixel text is only ever enlarged by whole pixels.
double contentScale(double stageW, double stageH, double designW, double designH);

// Scores as the player reads them: whole numbers without decimals, others with
// up to two.
std::string formatScore(double score);

}  // namespace serviceview
