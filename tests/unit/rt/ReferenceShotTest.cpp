// One small scene drawn with each filter and with the game's two shader
// passes, compared with committed reference pictures. The tolerance absorbs
// small differences between GL drivers; a wrong filter setting exceeds it
// (each case also draws a near miss and expects it to be caught).
//
// A missing reference is written and the test passes with a note; so is every
// reference when VANTREL_UPDATE_REFERENCES=1. Look at new pictures before
// committing them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "GlFixture.h"
#include "core/Paths.h"
#include "rt/Bitmap.h"
#include "rt/ShaderFilter.h"
#include "rt/Shape.h"
#include "rt/Stage.h"

using namespace rttest;
namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 160, kHeight = 100;
constexpr double kMeanTolerance = 1.5;  // mean difference over every channel byte
constexpr int kMaxTolerance = 40;       // largest difference of any channel

fs::path referencePath(const std::string& name) {
  return fs::path(__FILE__).parent_path() / "reference" / (name + ".png");
}

bool updatingReferences() {
  const char* v = std::getenv("VANTREL_UPDATE_REFERENCES");
  return v && std::string(v) == "1";
}

struct Difference {
  bool sameSize = false;
  double mean = 0;  // over the R, G, B and A bytes
  int max = 0;
  bool within() const { return sameSize && mean <= kMeanTolerance && max <= kMaxTolerance; }
};

Difference compare(const gfx::Image& a, const gfx::Image& b) {
  Difference d;
  d.sameSize = a.width == b.width && a.height == b.height && a.rgba.size() == b.rgba.size() && !a.rgba.empty();
  if (!d.sameSize) return d;
  double sum = 0;
  for (std::size_t i = 0; i < a.rgba.size(); ++i) {
    const int diff = std::abs(int(a.rgba[i]) - int(b.rgba[i]));
    sum += diff;
    d.max = std::max(d.max, diff);
  }
  d.mean = sum / double(a.rgba.size());
  return d;
}

std::ostream& operator<<(std::ostream& out, const Difference& d) {
  if (!d.sameSize) return out << "a different size";
  return out << "mean " << d.mean << " (at most " << kMeanTolerance << "), max " << d.max << " (at most "
             << kMaxTolerance << ")";
}

// How one picture is made from the scene: filters on the artwork, then
// optionally a shader pass over the whole target.
struct Look {
  std::vector<rt::Filter> filters;
  std::string shader;
  std::vector<std::pair<std::string, float>> params;
};

struct ShotCase {
  const char* name;
  Look look;
  Look nearMiss;  // one setting wrong: must not pass as the reference
};

class ReferenceShots : public GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    if (IsSkipped()) return;
    stage = std::make_shared<rt::Stage>(kWidth, kHeight);
    art = std::make_shared<rt::DisplayObjectContainer>();
    stage->addChild(art);

    auto shapes = std::make_shared<rt::Shape>();
    gfx::Path box;
    box.rect(14, 18, 46, 34);
    shapes->fill(box, 0xFFE0A030);
    gfx::Path ring;
    ring.circle(118, 34, 18);
    shapes->fill(ring, 0xFF30C060);
    shapes->stroke(ring, 3, 0xFFF4F4F4);
    gfx::Path wedge;
    wedge.moveTo(30, 86);
    wedge.lineTo(64, 62);
    wedge.lineTo(88, 90);
    wedge.close();
    shapes->fill(wedge, 0xFFC03040);
    art->addChild(shapes);

    // A ball from the game's sheet, scaled up with smoothing.
    auto ball = std::make_shared<rt::Bitmap>(renderer->loadTexture(core::assetPath("ballSkin.png")),
                                             core::Rect{0, 0, 26, 26}, true);
    ball->x = 92;
    ball->y = 56;
    ball->scaleX = ball->scaleY = 1.5;
    art->addChild(ball);
  }

  gfx::Image draw(const Look& look) {
    auto shotTarget = renderer->createTarget(kWidth, kHeight);
    renderer->setTarget(shotTarget);
    renderer->clear(0xFF203048);
    art->filters = look.filters;
    stage->renderAll(*renderer);
    if (!look.shader.empty()) {
      auto pass = rt::ShaderFilter::load(*renderer, look.shader);
      for (const auto& [param, value] : look.params) pass.setFloat(param, value);
      pass.apply(*renderer);
    }
    return renderer->readPixels(shotTarget);
  }

  std::shared_ptr<rt::Stage> stage;
  rt::ContainerPtr art;
};

const std::vector<ShotCase>& shotCases() {
  static const std::vector<ShotCase> cases = {
      {"glow", {{rt::GlowFilter{0xFFD800, 1, 6, 6, 2}}, "", {}}, {{rt::GlowFilter{0xFFD800, 1, 6, 6, 1}}, "", {}}},
      {"dropshadow", {{rt::DropShadowFilter{}}, "", {}}, {{rt::DropShadowFilter{4, 135}}, "", {}}},
      {"blur", {{rt::BlurFilter{4, 4, 2}}, "", {}}, {{rt::BlurFilter{2, 2, 2}}, "", {}}},
      {"saturation-grey", {{}, "saturation", {{"saturation", 0}}}, {{}, "saturation", {{"saturation", 0.5f}}}},
      {"saturation-double", {{}, "saturation", {{"saturation", 2}}}, {{}, "saturation", {{"saturation", 1.5f}}}},
      {"bloom",
       {{}, "bilateral", {{"blur", 0}, {"brightness", 1.03f}}},
       {{}, "bilateral", {{"blur", 0}, {"brightness", 1.1f}}}},
  };
  return cases;
}

TEST_F(ReferenceShots, FiltersAndShaderPassesMatchTheirReferences) {
  for (const ShotCase& c : shotCases()) {
    SCOPED_TRACE(c.name);
    const gfx::Image shot = draw(c.look);
    save(shot, std::string("reference-") + c.name);
    const fs::path ref = referencePath(c.name);
    if (updatingReferences() || !fs::exists(ref)) {
      fs::create_directories(ref.parent_path());
      ASSERT_TRUE(gfx::writePng(ref.string(), shot)) << ref;
      std::printf("[ reference ] wrote %s: look at it before committing\n", ref.string().c_str());
      continue;
    }
    const gfx::Image expected = gfx::readPng(ref.string());
    const Difference d = compare(shot, expected);
    EXPECT_TRUE(d.within()) << c.name << " differs from " << ref << ": " << d
                            << " (this run's picture is in rt-shots/reference-" << c.name << ".png)";
    const Difference miss = compare(draw(c.nearMiss), expected);
    EXPECT_FALSE(miss.within()) << c.name << ": a wrong setting passes as the reference: " << miss;
    std::printf("%-18s right: %s | near miss: mean %.2f max %d\n", c.name, d.within() ? "ok" : "FAIL", miss.mean,
                miss.max);
  }
}

}  // namespace
