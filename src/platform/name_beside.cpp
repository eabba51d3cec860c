#include "platform/name_beside.h"

namespace glymix {

std::string RandomNameBeside(const std::string& target, std::random_device& random) {
  static constexpr char kAlphabet[] =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  constexpr int kLetters = 12;
  std::uniform_int_distribution<std::size_t> pick(0, sizeof kAlphabet - 2);
  std::string name = target + ".glymix-";
  for (int k = 0; k < kLetters; ++k) name += kAlphabet[pick(random)];
  return name;
}

}  // namespace glymix
