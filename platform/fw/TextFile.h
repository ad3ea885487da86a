#pragma once
// Text files written aside and renamed into place, so a reader never sees half
// a file and a failed write leaves the old file (or none) and no temporary.
#include <string>

namespace fw {

// False when any step failed (open, write, close or rename).
bool writeTextAtomically(const std::string& path, const std::string& text);

}  // namespace fw
