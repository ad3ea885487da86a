// The device edition's real start-up, for scenario runs of the shell.
#include "startup/Editions.h"

int main(int argc, char** argv) { return runDeviceEdition(argc, argv); }
