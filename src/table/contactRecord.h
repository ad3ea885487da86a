#pragma once
// What the contact listener hands on: one record per ball per contact, the
// payloads of its three events and the list of pocketed balls.
#include <memory>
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
};

// Payload of "8ballFirstTouch".
struct firstTouchRecord {
  std::shared_ptr<ball> cueBallHandler;
};

struct pocketedItem {
  int id = 0;
};

using ballList = std::vector<std::shared_ptr<ball>>;  // published as `ballsOnBoard`
using pocketedItemList = std::vector<pocketedItem>;   // published as `pocketedItems`
