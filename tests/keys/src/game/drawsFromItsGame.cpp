// A board hands in its game's random source and its game and client.
#include "shell/socialConnectionStat.h"
#include "shell/zutil.h"

double jitter(fw::Game& game) { return zutil::randomRange(-50, 50, true, game.random()); }
double drift(fw::Game& game) { return zutil::randomRange(-1, 1, false, game.random()); }
auto status(fw::Game& game, services::PlayerServices* client) {
  return std::make_shared<socialConnectionStat>(game, client);
}
