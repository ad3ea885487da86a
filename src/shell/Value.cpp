/*
 * Reads the variant by trying its possible types in turn, and falls back to a neutral result when
 * none fits, so no read throws for a wrong type.
 */
#include "shell/Value.h"

#include "core/TypeName.h"

bool Value::truthy() const {
  if (auto* b = std::get_if<bool>(&v_)) return *b;
  if (auto* n = std::get_if<double>(&v_)) return *n != 0 && !std::isnan(*n);
  if (auto* s = std::get_if<std::string>(&v_)) return !s->empty();
  // An empty list or record still tests true; only a JSON null is false.
  if (auto* j = std::get_if<nlohmann::json>(&v_)) return !j->is_null();
  if (auto* o = std::get_if<Object>(&v_)) return o->ptr != nullptr;
  return false;
}

// Text is not parsed: "12" reads as 0.
double Value::number() const {
  if (auto* n = std::get_if<double>(&v_)) return *n;
  if (auto* b = std::get_if<bool>(&v_)) return *b ? 1 : 0;
  return 0;
}

std::string Value::text() const {
  if (auto* s = std::get_if<std::string>(&v_)) return *s;
  return {};
}

nlohmann::json Value::data() const {
  if (auto* j = std::get_if<nlohmann::json>(&v_)) return *j;
  if (auto* b = std::get_if<bool>(&v_)) return *b;
  if (auto* n = std::get_if<double>(&v_)) return *n;
  if (auto* s = std::get_if<std::string>(&v_)) return *s;
  return nullptr;
}

std::string Value::objectTypeName() const {
  // Names the type the pointer was stored as, which may be a base of the object's real class.
  if (auto* o = std::get_if<Object>(&v_)) return core::demangledName(o->type.name());
  return {};
}

// Scalars that arrive as JSON (from the local store) become scalars, so a
// stored `true` tests and compares like a written `true`.
void Value::assignJson(nlohmann::json data) {
  if (data.is_boolean()) {
    v_ = data.get<bool>();
  } else if (data.is_number()) {
    // Whole numbers become doubles too, so a stored 3 equals a written 3.
    v_ = data.get<double>();
  } else if (data.is_string()) {
    v_ = data.get<std::string>();
  } else if (data.is_null()) {
    v_ = std::monostate{};
  } else {
    v_ = std::move(data);
  }
}
