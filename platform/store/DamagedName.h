#pragma once
// The name a damaged save is kept under: "<original>.damaged-<UTC time>", with
// "-2", "-3", ... added while that name is taken, so nothing is overwritten.
#include <functional>
#include <string>

namespace store {

std::string damagedName(const std::string& original, const std::function<bool(const std::string&)>& taken);

}  // namespace store
