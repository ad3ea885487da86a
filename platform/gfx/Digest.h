#pragma once
// FNV-1a over plain values (by words where it can), for drawing digests.
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace gfx {

class Digest {
 public:
  void add(const void* data, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    // Whole words first (a frame hashes a few hundred calls), the high bits folded down.
    for (; n >= 8; p += 8, n -= 8) {
      std::uint64_t w;
      std::memcpy(&w, p, 8);
      h_ = (h_ ^ w) * 1099511628211ull;
      h_ ^= h_ >> 29;
    }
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
