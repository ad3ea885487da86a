#pragma once
// What the contact listener hands on: one record per ball per contact, what a
// physics step saw (handed over after the step), the payloads of its three
// events and the list of pocketed balls.
#include <box2d/box2d.h>

#include <memory>
#include <variant>
#include <vector>

class ball;
class pocket;

// `time`: milliseconds since the last strike; `id`: the other body's tag id.
struct contactRecord {
  double time = 0;
  int id = 0;
};

// Payload of "handlePocketed" and "8ballPocketed".
struct pocketingRecord {
  std::shared_ptr<ball> ballHandler;
  std::shared_ptr<pocket> pocketHandler;
  b2Vec2 seenAt{0, 0};  // the ball's centre in pixels when the step saw it reach the pocket
};

// Payload of "8ballFirstTouch".
struct firstTouchRecord {
  std::shared_ptr<ball> cueBallHandler;
};

// What one physics step saw, in the order it saw it. Speeds and places are
// taken inside the step: after it the bodies have moved on.
namespace seen {

// Two balls or a ball and a cushion met: an impact sound at `x`.
struct impact {
  bool cushion = false;
  double speed = 0;
  double x = 0;
};

// A ball reached a pocket; `black` when it is the black. The sound pans to `soundX`.
struct pocketing {
  pocketingRecord record;
  bool black = false;
  double soundX = 0;
};

// The cue ball touched the black before any other ball.
struct blackFirst {
  firstTouchRecord record;
};

using contact = std::variant<impact, pocketing, blackFirst>;

}  // namespace seen

struct pocketedItem {
  int id = 0;
};

using ballList = std::vector<std::shared_ptr<ball>>;  // published as `ballsOnBoard`
using pocketedItemList = std::vector<pocketedItem>;   // published as `pocketedItems`
