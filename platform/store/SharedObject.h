#pragma once
// A named, persistent key-value store. Every handle opened under one name is
// the same object, so all of them see each write at once. Values are JSON:
// booleans, numbers, texts, lists, records and null.
//
//   auto so = registry.getLocal("drennikOsData");  // store::Registry
//   so->set("highScore", 1200);
//   so->flush();
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace store {

class Backend;

class SharedObject {
 public:
  SharedObject(std::string name, std::shared_ptr<Backend> backend);

  const std::string& name() const { return name_; }

  // The whole record, for reading and writing in place.
  nlohmann::json& data() { return data_; }
  const nlohmann::json& data() const { return data_; }

  // The value under `key`, or null when there is none.
  nlohmann::json get(const std::string& key) const;
  bool has(const std::string& key) const;
  void set(const std::string& key, nlohmann::json value);
  void erase(const std::string& key);
  void clear();
  // True when the store holds no data at all.
  bool isEmpty() const;

  // Saves the record as it stands. False when it could not be saved; the last
  // saved state is then still intact and the record stays here, so the next
  // flush writes it with the rest. A run of failed saves is traced once.
  [[nodiscard]] bool flush();

 private:
  void load();

  std::string name_;
  std::shared_ptr<Backend> backend_;
  nlohmann::json data_ = nlohmann::json::object();
  // Set when a save could not be read, or was damaged and could not be moved
  // aside: writing would destroy it.
  bool mustNotWrite_ = false;
  bool saveFailing_ = false;  // the last write failed and was traced
};

}  // namespace store
