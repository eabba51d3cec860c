#pragma once
// splitmix64: a small 64-bit generator whose sequence a seed fixes on
// every platform, for tests that draw repeatable random values.

#include <cstdint>

namespace glymix::testing {

// The next value of the sequence; advances `state`.
inline std::uint64_t SplitMix64(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

}  // namespace glymix::testing
