#pragma once
// Developer traces: one line each on the runtime's trace output (stderr natively,
// the browser console on the web).
#include <string_view>

namespace core {
void trace(std::string_view line);
}
