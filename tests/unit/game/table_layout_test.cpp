// The table layout and the cue-ball placement search.
#include "game/TableLayout.h"
#include "shell/Keys.h"
#include "table_fixture.h"

namespace tabletest {
namespace {

class LayoutTest : public TableTest {
 public:
  void SetUp() override {
    TableTest::SetUp();
    sensor = tableLayout::makeCueBallSensor(*world, sensorTag, 30, 13);
    spot.Set(120.0f / 30, 210.0f / 30);
  }
  ballList list() const { return ballList(balls.begin(), balls.end()); }
  int search() { return tableLayout::searchCueSpot(*sensor, spot, list(), 30, 13); }
  double spotX() const { return spot.x * 30; }
  double spotY() const { return spot.y * 30; }

  bodyTag sensorTag{-500, "cuepossensor", nullptr, "live"};
  b2Body* sensor = nullptr;
  b2Vec2 spot;
};

TEST_F(LayoutTest, OutlineClosesAndTheLongCushionsLieOnTheRails) {
  const auto segments = tableLayout::cushionSegments(30);
  EXPECT_EQ(segments.front().first, segments.back().second);
  for (size_t k = 0; k + 1 < segments.size(); ++k) EXPECT_EQ(segments[k].second, segments[k + 1].first);
  auto px = [](b2Vec2 v) { return std::pair{std::round(double(v.x) * 30), std::round(double(v.y) * 30)}; };
  EXPECT_EQ(px(segments[2].first), (std::pair{65.0, 80.0}));      // top rail, left half
  EXPECT_EQ(px(segments[10].second), (std::pair{602.0, 305.0}));  // right rail
  EXPECT_EQ(px(segments[22].second), (std::pair{36.0, 115.0}));   // left rail
}

TEST_F(LayoutTest, PocketsAndRackInTheirOrder) {
  std::vector<int> ids;
  for (const auto& p : tableLayout::kPockets) ids.push_back(p.id);
  EXPECT_EQ(ids, (std::vector<int>{-2, -3, -4, -5, -6, -7}));
  EXPECT_EQ(tableLayout::kPockets[3].angle, 180);
  ids.clear();
  for (const auto& r : tableLayout::kRack) ids.push_back(r.id);
  EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 4, 5, 9, 7, 8, 6, 10, 11, 12, 13, 14, 15}));
}

TEST_F(LayoutTest, TheTestBoardBuildsTheTableAndSpotsTheCueBallOnItsSpot) {
  auto board = std::make_shared<testBoard>(context);
  ASSERT_EQ(board->ballsOnBoard->size(), 16u);
  EXPECT_EQ(board->ballsOnBoard->back()->id, 0);
  EXPECT_NEAR(board->_cueBall->centrePx().x, 120, 1e-4);
  EXPECT_NEAR(board->_cueBall->centrePx().y, 210, 1e-4);
  EXPECT_EQ(board->lastSearchPasses, 1);
  EXPECT_EQ(board->cueballPosSensor->GetPosition(), b2Vec2(0, 0)) << "parked again";
  EXPECT_EQ(board->pockets.size(), 6u);
  int edges = 0, sensors = 0;
  for (b2Body* b = world->GetBodyList(); b; b = b->GetNext()) {
    edges += tagOf(b)->type == "border";
    sensors += tagOf(b)->id == -500 && tagOf(b)->_handler == board.get();
  }
  EXPECT_EQ(edges, 24);
  EXPECT_EQ(sensors, 1);
  EXPECT_EQ(keys::eightBallId.value().integer(), 6);
  EXPECT_EQ(keys::ballsOnBoard.get(), board->ballsOnBoard);
}

TEST_F(LayoutTest, EmptyListIsClearAtOnce) {
  EXPECT_EQ(search(), 1);
  EXPECT_NEAR(spotY(), 210, 1e-4);
}

TEST_F(LayoutTest, ABallBelowTheSpotPushesItDownAndTheSpotStaysMoved) {
  ballAt(3, 120, 215);
  EXPECT_EQ(search(), 4);  // 210, 223, 236 blocked, 249 clear
  EXPECT_NEAR(spotX(), 120, 1e-3);
  EXPECT_NEAR(spotY(), 249, 1e-3);
  EXPECT_EQ(search(), 1) << "the next search starts from the moved spot";
  EXPECT_NEAR(spotY(), 249, 1e-3);
}

TEST_F(LayoutTest, TwoBallsInOnePassMoveTheSpotTwice) {
  ballAt(1, 120, 212);
  ballAt(2, 120, 230);
  search();
  // Pass 1: 210 blocked by ball 1 (to 223), 223 blocked by ball 2 (to 236).
  // Pass 2: 236 blocked by ball 2 (to 249). Pass 3: clear.
  EXPECT_NEAR(spotY(), 262, 1e-3);
}

TEST_F(LayoutTest, TheColumnReturnsToTheTopOnceWithoutMovingSideways) {
  spot.Set(120.0f / 30, 300.0f / 30);
  ballAt(1, 120, 305);
  ballAt(2, 120, 318);
  ballAt(3, 120, 100);
  search();
  // Pass 1: 300 -> 313 (ball 1); 313 is at the column's foot, so ball 2
  // sends it back to the top, 93; ball 3 -> 106. Passes 2 and 3: ball 3
  // -> 119 -> 132. Pass 4 is clear.
  EXPECT_NEAR(spotX(), 120, 1e-3);
  EXPECT_NEAR(spotY(), 132, 1e-3);
}

TEST_F(LayoutTest, TheSpotStaysInsideTheCushions) {
  // A full column from the top to the foot of the table.
  for (double y = 93; y <= 322; y += 13) ballAt(1, 120, y);
  search();
  EXPECT_GE(spotY(), tableLayout::kColumnUpper);
  EXPECT_LT(spotY(), 322);
  // Every second return steps 23 px right; one step still lies within 2r of
  // the column, two clear it.
  EXPECT_NEAR(spotX(), 120 + 2 * 23, 1e-3);
}

}  // namespace
}  // namespace tabletest

namespace tabletest {
namespace {

// On the table means inside the cushion outline, pocket mouths included.
TEST(LayoutOutline, PointsOnAndOffTheTable) {
  struct Case {
    const char* where;
    double x, y;
    bool inside;
  };
  for (const Case& c :
       {Case{"the table's middle", 320, 207, true}, Case{"the cue spot", 120, 210, true},
        Case{"in the top-left pocket's mouth", 30, 76, true},
        Case{"in the bottom-middle pocket's mouth", 319, 345, true},
        Case{"against the bottom-right corner cushion", 590, 322, true},
        Case{"beyond the left cushion", 30, 200, false}, Case{"above the top rail", 200, 70, false},
        Case{"beyond the right cushion", 610, 200, false}, Case{"behind the top-middle pocket", 319, 50, false}}) {
    EXPECT_EQ(tableLayout::insideCushions(c.x, c.y), c.inside) << c.where;
  }
}

}  // namespace
}  // namespace tabletest
