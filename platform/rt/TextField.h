#pragma once
// A runtime text field: plain or html text in a base format, laid out without
// word wrap by default. Not selectable and transparent to the pointer unless
// told otherwise. Layout happens on demand (size queries or drawing).
#include <string>

#include "gfx/Text.h"
#include "rt/DisplayObject.h"
#include "rt/HtmlText.h"

namespace rt {

class TextField : public DisplayObject {
 public:
  // The text renderer must outlive the field (the framework owns one for the
  // program); without one the field lays out empty.
  explicit TextField(gfx::TextRenderer& text) : TextField(&text) {}
  explicit TextField(gfx::TextRenderer* text);

  void setText(const std::string& plain);
  void setHtmlText(const std::string& html);
  const std::string& text() const { return source_; }
  bool isHtml() const { return html_; }

  void setDefaultFormat(const gfx::TextStyle& style);
  const gfx::TextStyle& defaultFormat() const { return base_; }
  void setStyleSheet(const StyleSheet& sheet);

  // autoSize: the field fits its text. Otherwise it has a fixed box that
  // aligns (and with wordWrap, wraps) the text.
  void setAutoSize(bool on);
  void setWordWrap(bool on);
  void setBox(double width, double height);

  double textWidth();  // laid-out text
  double textHeight();
  double width();  // the field: text plus the gutter when autosized, else the box
  double height();
  static constexpr double kGutter = 2;  // space round the text inside the field

  bool selectable = false;
  bool smoothing = true;

  const std::vector<gfx::TextRun>& runs() const { return runs_; }
  core::Rect localBounds() const override;

 protected:
  void draw(gfx::Renderer& r, const core::Mat2D& m, const core::ColorTransform& ct) override;

 private:
  void rebuild();
  const gfx::TextLayout& layout() const;

  gfx::TextRenderer* text_;
  std::string source_;
  bool html_ = false;
  gfx::TextStyle base_;
  StyleSheet styles_;
  bool autoSize_ = true, wordWrap_ = false;
  double boxW_ = 100, boxH_ = 100;
  std::vector<gfx::TextRun> runs_;
  mutable gfx::TextLayout layout_;  // made on demand, also from const size queries
  mutable bool dirty_ = true;
};

}  // namespace rt
