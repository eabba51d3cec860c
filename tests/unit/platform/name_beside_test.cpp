// Names beside a target that nobody can know before they are made.

#include "platform/name_beside.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>

namespace glymix {
namespace {

TEST(NameBeside, TwelveRandomLettersAfterTheTargetAndNoNameTwice) {
  const std::string prefix = "out/BENCH51.LOG.glymix-";
  std::set<std::string> names;
  std::array<int, 256> seen{};
  for (int k = 0; k < 2000; ++k) {
    const std::string name = RandomNameBeside("out/BENCH51.LOG");
    ASSERT_EQ(name.rfind(prefix, 0), 0u) << name;
    const std::string letters = name.substr(prefix.size());
    ASSERT_EQ(letters.size(), 12u) << name;
    for (const char c : letters) {
      ASSERT_TRUE((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
          << name;
      ++seen[static_cast<unsigned char>(c)];
    }
    names.insert(name);
  }
  EXPECT_EQ(names.size(), 2000u);
  // 24,000 letters: each of the 62 turns up (some 387 times on average).
  for (const char c : std::string("azAZ09")) EXPECT_GT(seen[static_cast<unsigned char>(c)], 200) << c;
}

}  // namespace
}  // namespace glymix
