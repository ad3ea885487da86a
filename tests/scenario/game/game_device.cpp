// The device edition's play state on its real boards, for scenario runs.
#include "gameRun.h"

int main(int argc, char** argv) { return gametest::runGame(argc, argv, Edition::Device); }
