/*
 * Checks how command-line words and JSON input scripts are turned into the settings and events of
 * a run. Both parsers take text and either return plain data or throw their own error type, so
 * accepted input is compared field by field and refused input is kept in tables that a loop walks
 * through. The tests share no state and may run in any order. A failing table row is identified by
 * the text streamed into its check.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "fw/CommandLine.h"
#include "fw/Script.h"

namespace {

TEST(CommandLine, ReadsEveryOption) {
  const fw::RunOptions o = fw::parseCommandLine(
      {"--headless", "--frames",          "90",      "--dt",          "0.02", "--seed", "42",     "--script",
       "s.json",     "--screenshot",      "1,30,60", "--dump",        "60",   "--out",  "/tmp/x", "--window",
       "960x540",    "--draw-near-shots", "45",      "--pixel-ratio", "2"});
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.frames, 90);
  EXPECT_DOUBLE_EQ(o.dt, 0.02);
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(o.script, "s.json");
  // The comma list becomes a set of frame numbers, so neither the order nor a repeated number on
  // the command line would change the result.
  EXPECT_EQ(o.screenshots, (std::set<std::uint64_t>{1, 30, 60}));
  EXPECT_EQ(o.dumps, (std::set<std::uint64_t>{60}));
  EXPECT_EQ(o.outDir, "/tmp/x");
  EXPECT_EQ(o.windowW, 960);
  EXPECT_EQ(o.windowH, 540);
  EXPECT_EQ(o.drawNearShots, 45);
  EXPECT_EQ(o.pixelRatio, 2);
}

TEST(CommandLine, HeadlessDefaults) {
  const fw::RunOptions o = fw::parseCommandLine({"--headless"});
  // The default length depends on the mode: 120 frames with --headless, which is two seconds at
  // the default 1/60 s, but -1 for an empty command line.
  EXPECT_EQ(o.frames, 120);
  EXPECT_DOUBLE_EQ(o.dt, 1.0 / 60);
  EXPECT_EQ(o.drawNearShots, -1) << "every frame is drawn";
  EXPECT_EQ(o.pixelRatio, 1);
  EXPECT_EQ(fw::parseCommandLine({}).frames, -1);
}

TEST(CommandLine, RejectsBadOptionsWithAReason) {
  // Where --headless is present, the value after it is what gets refused. The rows with --script,
  // --draw-near-shots 60 and --pixel-ratio 2 carry acceptable values, so there the missing
  // --headless is the reason.
  const std::vector<std::vector<std::string>> bad = {
      {"--frobnicate"},
      {"--frames"},
      {"--headless", "--frames", "0"},
      {"--headless", "--frames", "ten"},
      {"--headless", "--dt", "0"},
      {"--headless", "--dt", "nan"},
      {"--headless", "--dt", "-0.1"},
      {"--headless", "--screenshot", "1,,x"},
      {"--headless", "--dump", "0"},
      {"--window", "960"},
      {"--window", "0x540"},
      {"--script", "s.json"},  // scripts only drive headless runs
      {"--draw-near-shots", "60"},
      {"--headless", "--draw-near-shots", "-1"},
      {"--headless", "--pixel-ratio", "0"},
      {"--headless", "--pixel-ratio", "1.5"},
      {"--pixel-ratio", "2"},  // a shown window keeps its screen's own ratio
  };
  for (const auto& args : bad) {
    std::string joined;
    for (const auto& a : args) joined += a + " ";
    EXPECT_THROW(fw::parseCommandLine(args), fw::UsageError) << joined;
  }
}

TEST(Script, ParsesEventsSortedByFrame) {
  // The key press at frame 9 stands first in the text and must come out last, at index 6. The two
  // events of frame 2 take indexes 0 and 1.
  const auto events = fw::parseScript(R"({"events": [
      {"frame": 9, "type": "key_down", "key": "P"},
      {"frame": 2, "type": "mouse_move", "x": 10, "y": 20},
      {"frame": 2, "type": "mouse_down"},
      {"frame": 3, "type": "touch_down", "x": 1, "y": 2, "space": "stage"},
      {"frame": 4, "type": "focus_lost"},
      {"frame": 5, "type": "stall", "seconds": 0.05},
      {"frame": 6, "type": "resize", "width": 540, "height": 960}]})");
  ASSERT_EQ(events.size(), 7u);
  EXPECT_EQ(events[0].type, "mouse_move");
  EXPECT_EQ(events[1].type, "mouse_down");  // same frame keeps file order
  // A mouse_down may leave out its position, which then stays empty instead of becoming 0; a
  // mouse_move without one is refused below.
  EXPECT_FALSE(events[1].x.has_value());
  EXPECT_TRUE(events[2].stageSpace);
  EXPECT_EQ(events[4].seconds, 0.05);
  EXPECT_EQ(events[5].width, 540);
  EXPECT_EQ(events[5].height, 960);
  EXPECT_EQ(events[6].key, "P");
}

// Positions far off the screen stay far off, but finite once mapped to the
// stage (a zoom of 4 and back), never an infinite pointer.
TEST(Script, PositionsNearTheLargestDoubleAreTakenFarOffButFinite) {
  const auto events = fw::parseScript(R"({"events": [
      {"frame": 1, "type": "mouse_move", "x": 1.7976931348623157e308, "y": -1.7976931348623157e308},
      {"frame": 2, "type": "touch_down", "x": 1e300, "y": 5, "space": "stage"},
      {"frame": 3, "type": "mouse_move", "x": -1e9, "y": 1e9}]})");
  ASSERT_EQ(events.size(), 3u);
  for (const auto& e : events) {
    for (double v : {*e.x, *e.y}) {
      // The largest double times 4 is already infinite, so this passes only if the parser has
      // pulled such a position in.
      EXPECT_TRUE(std::isfinite(v * 4 * 4)) << v;
      // The single ordinary coordinate, 5, is let through; each other one must keep a size of at
      // least 1e9.
      EXPECT_GE(std::abs(v), v == 5 ? 5 : 1e9) << v;
    }
  }
  EXPECT_EQ(*events[1].y, 5);
}

TEST(Script, RejectsBrokenScripts) {
  // Lengths are bounded above as well as below: a stall of 0.05 s and a height of 960 are accepted
  // above, while 2 s and 5000 are refused here.
  const char* bad[] = {
      "not json",
      R"({"evens": []})",
      R"({"events": {}})",
      R"({"events": [{"type": "mouse_down"}]})",
      R"({"events": [{"frame": 0, "type": "mouse_down"}]})",
      R"({"events": [{"frame": 1.5, "type": "mouse_down"}]})",
      R"({"events": [{"frame": 1, "type": "teleport"}]})",
      R"({"events": [{"frame": 1, "type": "mouse_move"}]})",
      R"({"events": [{"frame": 1, "type": "mouse_move", "x": 3}]})",
      R"({"events": [{"frame": 1, "type": "mouse_move", "x": "3", "y": 4}]})",
      R"({"events": [{"frame": 1, "type": "mouse_move", "x": 3, "y": 4, "space": "screen"}]})",
      R"({"events": [{"frame": 1, "type": "mouse_move", "x": 3, "y": 4, "space": 1}]})",
      R"({"events": [{"frame": 1, "type": "key_down"}]})",
      R"({"events": [{"frame": 1, "type": "stall"}]})",
      R"({"events": [{"frame": 1, "type": "stall", "seconds": 0}]})",
      R"({"events": [{"frame": 1, "type": "stall", "seconds": 2}]})",
      R"({"events": [{"frame": 1, "type": "stall", "seconds": "long"}]})",
      R"({"events": [{"frame": 1, "type": "resize", "width": 540}]})",
      R"({"events": [{"frame": 1, "type": "resize", "width": 0, "height": 960}]})",
      R"({"events": [{"frame": 1, "type": "resize", "width": 540.5, "height": 960}]})",
      R"({"events": [{"frame": 1, "type": "resize", "width": 540, "height": 5000}]})",
  };
  for (const char* text : bad) EXPECT_THROW(fw::parseScript(text), fw::ScriptError) << text;
  // A script that cannot be opened raises the same error type as one that cannot be parsed, so
  // callers need a single catch.
  EXPECT_THROW(fw::loadScript("/nonexistent/script.json"), fw::ScriptError);
}

}  // namespace
