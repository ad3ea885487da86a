/*
 * Sets and compares a body's status by a text literal.
 */
#include "table/bodyTag.h"

void drop(bodyTag& tag) { tag.setUsarDataStaus("pockted"); }
bool dropped(const bodyTag& tag) { return tag._status == "pockted"; }
