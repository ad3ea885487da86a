#pragma once
// FNV-1a over plain values, for drawing digests.
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace gfx {

class Digest {
 public:
  void add(const void* data, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; ++i) h_ = (h_ ^ p[i]) * 1099511628211ull;
  }
  template <class T>
  void add(const T& v) {
    static_assert(std::is_arithmetic_v<T> || std::is_enum_v<T>, "plain values only (padding would hash noise)");
    add(&v, sizeof v);
  }
  std::uint64_t value() const { return h_ ? h_ : 1; }  // 0 means "unknown"

 private:
  std::uint64_t h_ = 14695981039346656037ull;
};

}  // namespace gfx
