// The web edition: a 640x390 canvas played with the mouse, after the
// pre-game advert.
#include "startup/Editions.h"

int main(int argc, char** argv) { return runWebEdition(argc, argv); }
