#pragma once
// Saving the game's store where a failure needs nothing more of the caller:
// the store traces a run of failed saves once and keeps the record, so the
// next save writes it with the rest.
#include "store/SharedObject.h"

inline void saveOrRetryLater(store::SharedObject& so) { [[maybe_unused]] const bool saved = so.flush(); }
