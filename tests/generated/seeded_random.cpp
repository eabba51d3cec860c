/*
 * Derives the bounded draws from Next through Below, so what a seed gives depends on the order and
 * number of earlier calls.
 */
#include "seeded_random.h"

#include "support/split_mix.h"

namespace glymix_gen {

std::uint64_t SeededRandom::Next() { return glymix::testing::SplitMix64(state_); }

int SeededRandom::Below(int n) {
  if (n <= 0) return 0;
  return static_cast<int>(Next() % static_cast<std::uint64_t>(n));
}

int SeededRandom::Between(int lo, int hi) { return hi < lo ? lo : lo + Below(hi - lo + 1); }

bool SeededRandom::Chance(int percent) { return Below(100) < percent; }

long double SeededRandom::Real(long double lo, long double hi) {
  return lo + (hi - lo) * static_cast<long double>(Below(1001)) / 1000.0L;
}

int SeededRandom::Weighted(const std::vector<int>& weights) {
  int total = 0;
  for (int w : weights) total += w;
  // The loop subtracts each weight it passes: with {2, 3, 5} a draw of 4 skips index 0, becomes 2
  // and picks index 1.
  int draw = Below(total);
  for (std::size_t i = 0; i < weights.size(); ++i) {
    if (draw < weights[i]) return static_cast<int>(i);
    draw -= weights[i];
  }
  return 0;
}

}  // namespace glymix_gen
