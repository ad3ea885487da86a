// The life token: what an owner hands out stops running once it is gone, or
// once it says it is going.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

#include "shell/LifeToken.h"

namespace {

TEST(LifeToken, GuardsAndWatchesEndWithTheOwnerOrItsEnd) {
  struct Case {
    const char* name;
    bool endInsteadOfDestroy;
  } cases[] = {{"owner destroyed", false}, {"owner ending", true}};
  for (const Case& c : cases) {
    int runs = 0;
    auto owner = std::make_optional<LifeToken>();
    std::function<void()> guarded = owner->guard([&runs] { ++runs; });
    const LifeToken::Watch watch = owner->watch();
    guarded();
    EXPECT_EQ(runs, 1) << c.name;
    EXPECT_TRUE(watch.alive()) << c.name;
    if (c.endInsteadOfDestroy) {
      owner->end();
    } else {
      owner.reset();
    }
    guarded();
    EXPECT_EQ(runs, 1) << c.name;
    EXPECT_FALSE(watch.alive()) << c.name;
  }
}

}  // namespace
