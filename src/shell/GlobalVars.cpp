/*
 * Stores the process-wide dictionary and implements its lookup, tween accessors and JSON dump.
 */
#include "shell/GlobalVars.h"

#include "core/TypeName.h"

Dictionary GlobalVars::vars;

const Value& Dictionary::get(const std::string& key) const {
  // One static empty value serves each miss, so the returned reference stays valid and no entry is
  // added.
  static const Value empty;
  auto it = entries_.find(key);
  return it == entries_.end() ? empty : it->second;
}

std::function<double()> Dictionary::numberGetter(const std::string& key) {
  // The key is looked up at each call, so the closure must not outlive this dictionary.
  return [this, key] { return get(key).number(); };
}

std::function<void(double)> Dictionary::numberSetter(const std::string& key) {
  return [this, key](double v) { entries_[key] = v; };
}

nlohmann::json Dictionary::dumpPlain() const {
  nlohmann::json out = nlohmann::json::object();
  for (const auto& [key, value] : entries_) {
    if (value.isObject()) {
      out[key] = "<" + value.objectTypeName() + ">";
    } else {
      out[key] = value.data();
    }
  }
  return out;
}
