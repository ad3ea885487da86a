#pragma once
// An untyped value of the global dictionary: empty, a boolean, a number, a
// text, plain data (a list or record, as the local store holds them) or a
// reference to a live object. Empty tests false, like a false, 0, NaN or "".
#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <tuple>
#include <typeindex>
#include <utility>
#include <variant>
#include <vector>

class Value {
 public:
  struct Object {
    std::shared_ptr<void> ptr;
    std::type_index type = typeid(void);
    // The same object seen as each base its class lists in `dictionaryBases`,
    // so a lower layer can read it by a type it knows.
    std::vector<std::pair<std::type_index, std::shared_ptr<void>>> bases;
    friend bool operator==(const Object& a, const Object& b) { return a.ptr == b.ptr; }
  };

  Value() = default;
  Value(bool b) : v_(b) {}
  Value(int n) : v_(double(n)) {}
  Value(double n) : v_(n) {}
  Value(const char* s) : v_(std::string(s)) {}
  Value(std::string s) : v_(std::move(s)) {}
  Value(nlohmann::json data) { assignJson(std::move(data)); }
  template <class T>
  Value(std::shared_ptr<T> obj) {
    if (!obj) return;
    Object o{std::static_pointer_cast<void>(obj), typeid(T), {}};
    if constexpr (requires { typename T::dictionaryBases; })
      addBases(o, obj, static_cast<typename T::dictionaryBases*>(nullptr));
    v_ = std::move(o);
  }

  bool isEmpty() const { return std::holds_alternative<std::monostate>(v_); }
  bool isBool() const { return std::holds_alternative<bool>(v_); }
  bool isNumber() const { return std::holds_alternative<double>(v_); }
  bool isText() const { return std::holds_alternative<std::string>(v_); }
  bool isData() const { return std::holds_alternative<nlohmann::json>(v_); }
  bool isObject() const { return std::holds_alternative<Object>(v_); }

  // The truth test the game's conditions use.
  bool truthy() const;
  explicit operator bool() const { return truthy(); }

  // Reads with a conversion: a number reads as a boolean by truth, a boolean
  // as 0/1, anything else as 0 or "".
  double number() const;
  int integer() const { return int(number()); }
  std::string text() const;
  // Plain data: the list or record; booleans, numbers and texts too; empty
  // and objects read as null.
  nlohmann::json data() const;

  // The object, if it is one of type T; otherwise null.
  template <class T>
  std::shared_ptr<T> object() const {
    auto* o = std::get_if<Object>(&v_);
    if (!o) return nullptr;
    if (o->type == typeid(T)) return std::static_pointer_cast<T>(o->ptr);
    for (const auto& [type, ptr] : o->bases)
      if (type == typeid(T)) return std::static_pointer_cast<T>(ptr);
    return nullptr;
  }
  std::string objectTypeName() const;

  friend bool operator==(const Value& a, const Value& b) { return a.v_ == b.v_; }

 private:
  template <class T, class... Bases>
  static void addBases(Object& o, const std::shared_ptr<T>& obj, std::tuple<Bases...>*) {
    (o.bases.emplace_back(typeid(Bases), std::static_pointer_cast<void>(std::static_pointer_cast<Bases>(obj))), ...);
  }
  void assignJson(nlohmann::json data);
  std::variant<std::monostate, bool, double, std::string, nlohmann::json, Object> v_;
};
