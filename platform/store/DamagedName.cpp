/*
 * Builds the name for a damaged save from its original name, a UTC stamp to the second and, if
 * needed, a counter.
 */
#include "store/DamagedName.h"

#include <chrono>
#include <ctime>

namespace store {

namespace {
std::string utcStamp() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm parts{};
  gmtime_r(&now, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
  return text;
}
}  // namespace

std::string damagedName(const std::string& original, const std::function<bool(const std::string&)>& taken) {
  const std::string base = original + ".damaged-" + utcStamp();
  std::string candidate = base;
  // Two saves set aside within one second share a base, so the second gets "-2".
  for (int n = 2; taken(candidate); ++n) candidate = base + "-" + std::to_string(n);
  return candidate;
}

}  // namespace store
