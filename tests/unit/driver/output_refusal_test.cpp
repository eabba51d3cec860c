// The one check every output name from a MAP TABLE goes through: its
// severe error names TeX's rule and how to allow the name.

#include "driver/output_refusal.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace glymix {
namespace {

TEST(OutputRefusal, TheRefusalOfATableNameNamesTheRuleAndHowToAllowIt) {
  const std::optional<Message> m =
      TableNameRefusal("SAVETABLE", "..\\setup.py", OpenoutRule{'p', ""});
  ASSERT_TRUE(m);
  EXPECT_EQ(m->kind, MessageKind::Severe);
  EXPECT_EQ(m->Lines(),
            (std::vector<std::string>{
                "*** Error : SAVETABLE file ..\\setup.py is not written: openout_any = p forbids "
                "a \"..\" in a file name",
                "            Set openout_any=a (in the environment or texmf.cnf) to allow it"}));
  EXPECT_FALSE(TableNameRefusal("OUTPUT", "x.vpl", OpenoutRule{'p', ""}));
}

}  // namespace
}  // namespace glymix
