#include "engine/font_pass.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "unit/pass_test_support.h"
#include "unit/test_context.h"

namespace glymix {
namespace {

// A code mapped to a character its font lacks is discarded, its DVI list
// freed; the error names the font, and a font whose file was not found
// (reported when it was looked for) is not blamed again per code.
TEST(DiscardUnmappedCodeTest, DiscardsAndReportsUnlessTheFontIsMissing) {
  for (const bool missing : {false, true}) {
    SCOPED_TRACE(missing ? "missing font" : "font read");
    testing::TestContext tc;
    RunContext& ctx = tc.ctx;
    ctx.model.slots[1].defined = true;
    ctx.model.slots[1].fontName = "cmr10";
    ctx.model.work.missing = missing;
    VirtualChar& e = testing::MapCode(ctx, 'F', 'f', 1);
    e.glyph = GlyphSource::DviProgram;
    e.dviList.push_back(DviNode{});

    DiscardUnmappedCode(FontPassOf(ctx.report, ctx.model, 1), 'F', 'f');

    EXPECT_EQ(e.glyph, GlyphSource::Discarded);
    EXPECT_TRUE(e.dviList.empty());
    const std::vector<std::string> reported = {
        "*** Error : Character C F is mapped to character C f",
        "               in font D 1 (cmr10) which does not contain",
        "               this character. Character C F is discarded.",
    };
    EXPECT_EQ(tc.ConsoleLines(), missing ? std::vector<std::string>{} : reported);
    EXPECT_EQ(ctx.state.errorFlag, !missing);
  }
}

}  // namespace
}  // namespace glymix
