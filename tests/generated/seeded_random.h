#pragma once
// Random choices that a seed fixes on every platform: the standard
// distributions differ between libraries, so the draws are made here from
// one 64-bit generator (splitmix64).

#include <cstdint>
#include <vector>

namespace glymix_gen {

class SeededRandom {
 public:
  explicit SeededRandom(std::uint64_t seed) : state_(seed) {}

  std::uint64_t Next();
  // A whole number from 0 to n - 1; 0 when n is 0 or less.
  int Below(int n);
  // A whole number from lo to hi, both included.
  int Between(int lo, int hi);
  // True in `percent` cases out of a hundred.
  bool Chance(int percent);
  // A real from lo to hi in steps of a thousandth of the range.
  long double Real(long double lo, long double hi);

  template <class T>
  const T& Pick(const std::vector<T>& items) {
    return items[static_cast<std::size_t>(Below(static_cast<int>(items.size())))];
  }
  // Picks an index by weight; the weights need not add up to anything.
  int Weighted(const std::vector<int>& weights);
  template <class T>
  void Shuffle(std::vector<T>& items) {
    for (std::size_t i = items.size(); i > 1; --i) {
      const std::size_t j = static_cast<std::size_t>(Below(static_cast<int>(i)));
      std::swap(items[i - 1], items[j]);
    }
  }

 private:
  std::uint64_t state_;
};

}  // namespace glymix_gen
