/*
 * Each setter stores one input and calls rebuild(), which turns the source text into styled runs
 * and marks the layout stale. The layout itself waits for layout(), which the size queries,
 * localBounds() and draw() share, so several setters in a row cost a single layout. Autosized
 * fields take their size from that layout, fixed ones from the box.
 */
#include "rt/TextField.h"

namespace rt {

TextField::TextField(gfx::TextRenderer* text) : text_(text) { mouseEnabled = false; }

void TextField::setText(const std::string& plain) {
  source_ = plain;
  html_ = false;
  rebuild();
}

void TextField::setHtmlText(const std::string& html) {
  source_ = html;
  html_ = true;
  rebuild();
}

void TextField::setDefaultFormat(const gfx::TextStyle& style) {
  base_ = style;
  rebuild();
}

void TextField::setStyleSheet(const StyleSheet& sheet) {
  styles_ = sheet;
  rebuild();
}

void TextField::setAutoSize(bool on) {
  autoSize_ = on;
  rebuild();
}

void TextField::setWordWrap(bool on) {
  wordWrap_ = on;
  rebuild();
}

void TextField::setBox(double width, double height) {
  boxW_ = width;
  boxH_ = height;
  rebuild();
}

void TextField::rebuild() {
  gfx::TextStyle base = base_;
  if (!autoSize_) {
    // The gutter is taken off both sides, so a box 100 wide leaves 96 for the text.
    base.boxWidth = boxW_ - 2 * kGutter;
    base.wrap = wordWrap_;
  } else {
    // An autosized field ignores both the stored box and the word wrap setting; they take effect
    // once autosize is turned off.
    base.boxWidth = 0;
    base.wrap = false;
  }
  if (html_) {
    runs_ = parseHtmlText(source_, styles_, base);
    // Classes may set a size or colour, never the box.
    for (auto& run : runs_) {
      run.style.boxWidth = base.boxWidth;
      run.style.wrap = base.wrap;
    }
  } else {
    runs_.clear();
    // Empty plain text leaves no runs, which layout() answers with an empty layout without asking
    // the text renderer.
    if (!source_.empty()) runs_.push_back({source_, base, false});
  }
  dirty_ = true;
}

const gfx::TextLayout& TextField::layout() const {
  if (dirty_) {
    layout_ = runs_.empty() || !text_ ? gfx::TextLayout{} : text_->layoutRuns(runs_);
    dirty_ = false;
  }
  return layout_;
}

double TextField::textWidth() { return layout().width; }
double TextField::textHeight() { return layout().height; }
double TextField::width() { return autoSize_ ? textWidth() + 2 * kGutter : boxW_; }
double TextField::height() { return autoSize_ ? textHeight() + 2 * kGutter : boxH_; }

core::Rect TextField::localBounds() const {
  if (autoSize_) {
    const gfx::TextLayout& l = layout();
    return {0, 0, l.width + 2 * kGutter, l.height + 2 * kGutter};
  }
  return {0, 0, boxW_, boxH_};
}

void TextField::draw(gfx::Renderer& r, const core::Mat2D& m, const core::ColorTransform& ct) {
  const gfx::TextLayout& l = layout();
  // An empty layout has no texture, so this must come before the texture is read.
  if (!l.texture || l.width <= 0 || l.height <= 0) return;
  const double tw = l.texture->width(), th = l.texture->height();
  // The texture may be drawn at another size than asked for: stretch to the laid-out size.
  const core::Mat2D place =
      core::Mat2D::translation(kGutter, kGutter) * core::Mat2D::scaling(l.width / tw, l.height / th);
  // Scaling applies before the gutter shift, so the gutter keeps its size: a texture 200 wide for
  // a layout 100 wide is halved, then moved by 2.
  r.drawImage(*l.texture, {0, 0, tw, th}, m * place, ct, gfx::Blend::Normal, smoothing);
}

}  // namespace rt
