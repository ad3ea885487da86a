#pragma once
// The one process-wide dictionary through which the game's components reach
// shared objects and settings.
#include <functional>
#include <map>
#include <string>

#include "shell/Value.h"

class Dictionary {
 public:
  // Writing access: an unwritten key starts empty.
  Value& operator[](const std::string& key) { return entries_[key]; }
  // Reading access: an unwritten key reads as the empty value.
  const Value& get(const std::string& key) const;
  bool has(const std::string& key) const { return entries_.count(key) != 0; }
  const std::map<std::string, Value>& entries() const { return entries_; }
  // For tweens: a numeric entry read and written in place.
  std::function<double()> numberGetter(const std::string& key);
  std::function<void(double)> numberSetter(const std::string& key);
  void clear() { entries_.clear(); }  // for tests only; the game never clears it

  // Plain values as JSON (objects by type), for headless dumps.
  nlohmann::json dumpPlain() const;

 private:
  std::map<std::string, Value> entries_;
};

class GlobalVars {
 public:
  static Dictionary vars;
};
