// The web edition's play state on its real board, for scenario runs.
#include "gameRun.h"

int main(int argc, char** argv) { return gametest::runGame(argc, argv, Edition::Web); }
