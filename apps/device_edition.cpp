// The device edition: a 640x375 canvas scaled to fit the screen (or the window
// given with --window WxH), played by touch; natively the mouse stands in for
// a finger.
#include "startup/Editions.h"

int main(int argc, char** argv) { return runDeviceEdition(argc, argv); }
