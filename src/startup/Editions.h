#pragma once
// The entry of each edition, called by the thin executables in apps/:
//   int main(int argc, char** argv) { return runWebEdition(argc, argv); }
namespace fw {
class Game;
}

int runWebEdition(int argc, char** argv);
int runDeviceEdition(int argc, char** argv);

// The start-up on a framework that already exists (tests and scenario runs).
void startWebEdition(fw::Game& game);
void startDeviceEdition(fw::Game& game);
