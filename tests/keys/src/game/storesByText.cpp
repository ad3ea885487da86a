/*
 * Stores a value in the shared object under a literal key.
 */
#include "store/SharedObject.h"

void keepRecord(store::SharedObject* so, int total) { so->set("personalBestCount", total); }
