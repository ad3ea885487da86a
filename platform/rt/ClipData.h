#pragma once
// The parsed form of a clip file (docs/clip-format.md): symbols with their
// timelines, children and keyframes. Plain data, shared by every instance.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gfx/Renderer.h"
#include "gfx/Text.h"
#include "rt/Shape.h"

namespace rt {

enum class Ease { Linear, In, Out, InOut };

// A child's placement at one frame: every property filled in (keys that leave
// one out hold the previous key's value).
struct ChildPose {
  double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
  bool visible = true;
};

struct ClipKey {
  int frame = 1;
  ChildPose pose;
  bool tween = false;  // interpolate towards the next key
  Ease ease = Ease::Linear;
};

enum class ChildKind { Bitmap, Shape, Text, Symbol };

struct ClipChild {
  std::string name;
  ChildKind kind = ChildKind::Bitmap;
  // bitmap
  std::string image;
  core::Rect frameRect;
  bool smoothing = true;
  // shape
  std::vector<ShapeItem> paths;
  // text
  std::string text;
  gfx::TextStyle textStyle;
  double boxWidth = 0, boxHeight = 0;  // 0 = sized to the text
  // nested clip or button
  std::string symbol;

  int from = 1, to = 0;       // frames on which the child exists (to 0 = the last)
  std::vector<ClipKey> keys;  // sorted by frame, at least one
  bool mouseEnabled = true;
  bool hitArea = false;  // not drawn; the parent clip's pointer area
};

// Where the child stands at `frame`, or nothing when it is absent then.
std::optional<ChildPose> poseAt(const ClipChild& child, int frame, int totalFrames);
// True when the timeline moves the child at `frame` (a key, or inside a tween).
bool animatesAt(const ClipChild& child, int frame);

enum class SymbolKind { Clip, Button };

struct ClipSymbol {
  std::string name;
  SymbolKind kind = SymbolKind::Clip;
  int frames = 1;
  std::map<std::string, int> labels;
  std::vector<ClipChild> children;  // clips: the timeline, lowest first
  // buttons: one static child list per state
  std::vector<ClipChild> up, over, down, hit;
};

struct ClipData {
  std::map<std::string, std::shared_ptr<const ClipSymbol>> symbols;
  std::map<std::string, std::string> sounds;  // symbol name -> file in lib/
};

// Parses the JSON text of a clip file. Throws std::runtime_error with a
// message naming the symbol and child at fault.
ClipData parseClipData(const std::string& json);

// A clip file read in parts (ClipLibrary::loadFirst): its own fields and
// sounds read, its symbols only located. Each part throws as parseClipData.
struct ClipFileIndex {
  ClipData data;                                    // the sounds; no symbols yet
  std::map<std::string, std::string_view> symbols;  // name -> the symbol's text in the file
  std::vector<std::string> order;                   // the names in file order
};
ClipFileIndex indexClipFile(std::string_view json);
std::shared_ptr<const ClipSymbol> parseClipSymbol(const std::string& name, std::string_view json);
// The symbols a symbol nests (clips and buttons), in its order.
std::vector<std::string> nestedSymbols(const ClipSymbol& s);
// Throws unless every symbol nested by `names` (at any depth) is in `data`
// and none contains itself.
void checkClipNesting(const ClipData& data, const std::vector<std::string>& names);

}  // namespace rt
