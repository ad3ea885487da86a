// The web edition's real start-up, for scenario runs of the shell.
#include "shell/startup/Editions.h"

int main(int argc, char** argv) { return runWebEdition(argc, argv); }
