/*
 * Keeps the dictionary's values and its held flags. A held flag's entry only mirrors whether its
 * set of share ids is non-empty, so hold(), drop() and endLeftHolds() change the set first and
 * then call writeHeld().
 */
#include "shell/GlobalVars.h"

#include <utility>

#include "core/TypeName.h"

Dictionary GlobalVars::vars;

const Value& Dictionary::get(const std::string& key) const {
  static const Value empty;
  auto it = entries_.find(key);
  return it == entries_.end() ? empty : it->second;
}

// lastHold_ is not reset, so a share taken before the clear cannot match the id of a newer one.
void Dictionary::clear() {
  entries_.clear();
  holds_.clear();
  left_.clear();
}

Dictionary::Hold& Dictionary::Hold::operator=(Hold&& other) noexcept {
  if (this == &other) return *this;
  release();
  owner_ = std::exchange(other.owner_, nullptr);
  key_ = std::move(other.key_);
  id_ = other.id_;
  return *this;
}

void Dictionary::Hold::release() {
  if (Dictionary* owner = std::exchange(owner_, nullptr)) owner->drop(key_, id_);
}

Dictionary::Hold Dictionary::hold(const std::string& key) {
  Hold share;
  share.owner_ = this;
  share.key_ = key;
  share.id_ = ++lastHold_;
  holds_[key].insert(share.id_);
  writeHeld(key);
  return share;
}

void Dictionary::leaveHeld(Hold share) {
  if (!share.owner_) return;
  if (holds_[share.key_].count(share.id_)) left_[share.key_].insert(share.id_);
  share.owner_ = nullptr;  // kept here, not released
}

// With shares 1 and 2 on the key and 1 left behind, 1 is erased and 2 keeps the flag true.
void Dictionary::endLeftHolds(const std::string& key) {
  for (std::uint64_t id : left_[key]) holds_[key].erase(id);
  left_.erase(key);
  writeHeld(key);
}

void Dictionary::drop(const std::string& key, std::uint64_t id) {
  // A share taken before a clear() is already gone.
  auto it = holds_.find(key);
  if (it == holds_.end() || !it->second.erase(id)) return;
  writeHeld(key);
}

// A key with no shares is written false, not removed, so has() still finds it.
void Dictionary::writeHeld(const std::string& key) {
  auto it = holds_.find(key);
  entries_[key] = it != holds_.end() && !it->second.empty();
}

// Looks the key up at each call, so the getter still works after a clear(), but the dictionary
// must outlive it.
std::function<double()> Dictionary::numberGetter(const std::string& key) {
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
