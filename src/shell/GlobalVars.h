#pragma once
// The one process-wide dictionary through which the game's components reach
// shared objects and settings.
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "shell/Value.h"

class Dictionary {
 public:
  // One owner's share of a held flag (the game-level pause): the flag reads
  // true while any share is held, so one owner's release never ends another's.
  // Dropping the hold releases it; an empty hold holds nothing.
  class Hold {
   public:
    Hold() = default;
    Hold(Hold&& other) noexcept { *this = std::move(other); }
    Hold& operator=(Hold&& other) noexcept;
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;
    ~Hold() { release(); }

    bool held() const { return owner_ != nullptr; }
    void release();

   private:
    friend class Dictionary;
    Dictionary* owner_ = nullptr;
    std::string key_;
    std::uint64_t id_ = 0;
  };

  // Takes a share of `key`, which reads true from now on.
  Hold hold(const std::string& key);
  // The owner of `share` goes while the flag is still to read true: the
  // dictionary keeps the share until endLeftHolds(key).
  void leaveHeld(Hold share);
  // Releases what gone owners left on `key` and writes the flag (false unless
  // a live owner still holds it).
  void endLeftHolds(const std::string& key);

  // Writing access: an unwritten key starts empty.
  Value& operator[](const std::string& key) { return entries_[key]; }
  // Reading access: an unwritten key reads as the empty value.
  const Value& get(const std::string& key) const;
  bool has(const std::string& key) const { return entries_.count(key) != 0; }
  const std::map<std::string, Value>& entries() const { return entries_; }
  // For tweens: a numeric entry read and written in place.
  std::function<double()> numberGetter(const std::string& key);
  std::function<void(double)> numberSetter(const std::string& key);
  void clear();  // for tests only; the game never clears it

  // Plain values as JSON (objects by type), for headless dumps.
  nlohmann::json dumpPlain() const;

 private:
  void drop(const std::string& key, std::uint64_t id);
  void writeHeld(const std::string& key);

  std::map<std::string, Value> entries_;
  // The shares of each held flag, and those of them that gone owners left.
  std::map<std::string, std::set<std::uint64_t>> holds_, left_;
  std::uint64_t lastHold_ = 0;
};

class GlobalVars {
 public:
  static Dictionary vars;
};
