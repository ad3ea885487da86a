// The device edition's play state on the test board, for scenario runs.
#include "tableRun.h"

int main(int argc, char** argv) { return tabletest::runTable(argc, argv, Edition::Device); }
