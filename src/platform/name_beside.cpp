#include "platform/name_beside.h"

#include <sys/random.h>

#include <array>
#include <cstdint>
#include <random>

namespace glymix {
namespace {

constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr std::size_t kAlphabetSize = sizeof kAlphabet - 1;  // 62
constexpr int kLetters = 12;

// Random bytes from the kernel in one call; the C++ library's device
// where that call is refused (it opens a file each time it is made).
void FillRandom(std::array<uint8_t, 64>& bytes) {
  if (::getrandom(bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size())) return;
  std::random_device device;
  std::uniform_int_distribution<int> byte(0, 255);
  for (uint8_t& b : bytes) b = static_cast<uint8_t>(byte(device));
}

}  // namespace

std::string RandomNameBeside(const std::string& target) {
  std::string name = target + ".glymix-";
  // Each letter from one byte below the largest multiple of 62 that fits
  // (248), so that every letter is as likely as every other.
  constexpr unsigned kBound = 256 - 256 % kAlphabetSize;
  int made = 0;
  while (made < kLetters) {
    std::array<uint8_t, 64> bytes{};
    FillRandom(bytes);
    for (std::size_t k = 0; k < bytes.size() && made < kLetters; ++k) {
      if (bytes[k] >= kBound) continue;
      name += kAlphabet[bytes[k] % kAlphabetSize];
      ++made;
    }
  }
  return name;
}

}  // namespace glymix
