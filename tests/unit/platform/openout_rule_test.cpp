// TeX's rule for the files a document writes, applied to the names a MAP
// TABLE gives its outputs: each openout_any mode against the names it
// must refuse and let through.

#include "platform/openout_rule.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace glymix {
namespace {

TEST(OpenoutRule, EachModeRefusesWhatTexRefuses) {
  struct Case {
    const char* name;
    const char* refusedByP;  // the reason with "p"; nullptr: allowed
    bool refusedByR;
  };
  const std::vector<Case> cases = {
      {"x.vpl", nullptr, false},
      {"out/x.vpl", nullptr, false},
      {"./x.vpl", nullptr, false},
      {"a..b.vpl", nullptr, false},
      {"../x.vpl", "a \"..\" in a file name", false},
      {"out/../../x.vpl", "a \"..\" in a file name", false},
      {"out/..", "a file name that begins with \".\"", true},
      {"/home/me/x.vpl", "an absolute file name", false},
      {".x.vpl", "a file name that begins with \".\"", true},
      {"out/.bashrc", "a file name that begins with \".\"", true},
      {"/home/me/.ssh/id.pub", "an absolute file name", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<std::string> p = OpenoutRefusal(c.name, OpenoutRule{'p', ""});
    if (c.refusedByP) {
      ASSERT_TRUE(p);
      EXPECT_EQ(*p, c.refusedByP);
    } else {
      EXPECT_FALSE(p) << *p;
    }
    EXPECT_EQ(OpenoutRefusal(c.name, OpenoutRule{'r', ""}).has_value(), c.refusedByR);
    EXPECT_FALSE(OpenoutRefusal(c.name, OpenoutRule{'a', ""}));
  }
}

TEST(OpenoutRule, TexmfOutputAllowsAbsoluteNamesBelowIt) {
  const OpenoutRule rule{'p', "/srv/fonts/"};
  EXPECT_FALSE(OpenoutRefusal("/srv/fonts/x.vpl", rule));
  EXPECT_FALSE(OpenoutRefusal("/srv/fonts/sub/x.vpl", rule));
  EXPECT_EQ(OpenoutRefusal("/srv/fontsx/x.vpl", rule), "an absolute file name outside TEXMFOUTPUT");
  EXPECT_EQ(OpenoutRefusal("/srv/fonts/../x.vpl", rule), "a \"..\" in a file name");
  EXPECT_EQ(OpenoutRefusal("/srv/fonts/.x", rule), "a file name that begins with \".\"");
}

}  // namespace
}  // namespace glymix
