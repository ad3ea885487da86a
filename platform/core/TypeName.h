#pragma once
// Readable class names for traces and headless dumps ("promoTolm", not a
// mangled name).
#include <string>
#include <typeinfo>

namespace core {

std::string demangledName(const char* mangled);
inline std::string demangledName(const std::type_info& type) { return demangledName(type.name()); }
template <class T>
std::string typeName(const T& object) {
  return demangledName(typeid(object));
}

}  // namespace core
