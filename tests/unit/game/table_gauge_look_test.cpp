// The device power gauge draws itself from its sprites' state: nothing while
// hidden or faded out, the back with its tenths marked while shown.
#include <gtest/gtest.h>

#include "../fw/FakeRenderer.h"
#include "table/cueInputForce.h"
#include "tween/Manager.h"

TEST(PowerGaugeLook, DrawsOnlyWhatIsShown) {
  struct Case {
    const char* what;
    bool backVisible;
    double backAlpha;
    std::size_t rects;
  };
  const Case cases[] = {
      {"shown", true, 1.0, 9},  // nine tenth marks on the back
      {"hidden", false, 1.0, 0},
      {"faded out", true, 0.0, 0},
  };
  tween::Manager tweens;
  for (const Case& c : cases) {
    cueInputForce gauge(tweens, 186, 200, 320, 20, 1);
    gauge.barBack->visible = c.backVisible;
    gauge.barBack->alpha = c.backAlpha;
    fwtest::FakeRenderer r;
    gauge.draw(r);
    std::size_t rects = 0;
    for (const auto& call : r.calls) {
      rects += call.kind == "rect";
      if (call.kind == "rect") {
        EXPECT_GE(call.src.x, 186) << c.what;
        EXPECT_LE(call.src.x + call.src.w, 186 + 320) << c.what;
      }
    }
    EXPECT_EQ(rects, c.rects) << c.what;
  }
}
