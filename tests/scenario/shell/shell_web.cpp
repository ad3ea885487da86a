// The web edition's real start-up, for scenario runs of the shell.
#include "startup/Editions.h"

int main(int argc, char** argv) { return runWebEdition(argc, argv); }
