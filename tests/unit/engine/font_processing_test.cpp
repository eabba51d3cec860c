// The steps of the work on one component font that lie around its passes:
// the options it inherits, what its slot takes over, the options in
// effect for it and the FONTAT correction.

#include "engine/font_processing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "unit/lig_builder.h"
#include "unit/test_context.h"

namespace glymix {
namespace {

using Lines = std::vector<std::string>;

// Each test gets a fresh context and works on slot 3. The same index goes to FontProcessing, so
// Slot() and the object under test refer to one font.
class FontProcessingTest : public ::testing::Test {
 protected:
  FontModel& M() { return t.ctx.model; }
  FontSlot& Slot() { return M().slots[3]; }

  testing::TestContext t;
};

TEST_F(FontProcessingTest, StartTakesTheGlobalOptionsTheSlotDoesNotGive) {
  OptionSet& global = M().settings.options;
  global.phantom = global.noNextChar = global.autoTfmWidth = true;
  Slot().noNextChar = false;
  // The flag is what makes the false above count: noNextChar stays false, while phantom and
  // autoTfmWidth, which the slot does not give, turn true.
  Slot().noNextCharGiven = true;
  // A character left in the work font before the run shows that Start clears it.
  M().work.chars['a'].present = true;
  FontProcessing font(t.ctx.report, M(), 3);
  font.Start();
  EXPECT_TRUE(Slot().phantom);
  EXPECT_FALSE(Slot().noNextChar);
  EXPECT_TRUE(Slot().autoTfmWidth);
  EXPECT_FALSE(M().work.chars['a'].present) << "the work font is emptied";

  Slot().fontName = "FONT";
  EXPECT_EQ(font.DataName(), "FONT");
  // The TFM input name goes before FONTNAME, which DataName returns only as long as no input name
  // is set.
  Slot().tfmInput = "OTHER";
  EXPECT_EQ(font.DataName(), "OTHER");
}

TEST_F(FontProcessingTest, CheckFontSettlesTheSlotAndTheOptionsInEffect) {
  OptionSet& global = M().settings.options;
  global.trace = 2;
  global.includeChar = IncludeCharMode::AllChar;
  global.newDiscard = true;
  Slot().trace = 1;
  Slot().traceGiven = true;
  Slot().ligTable = false;
  Slot().ligTableGiven = true;
  // The slot gives a checksum of its own but no design size or units. So 7 has to survive the
  // font's 99, while 12.0 and 1000.0 are taken from the font's header.
  Slot().checksum = 7;
  Slot().checksumGiven = true;
  FontProcessing font(t.ctx.report, M(), 3);
  // Start has to run before the work font is filled, because it empties that font.
  font.Start();
  WorkFont& work = M().work;
  work.header.data.checksum = 99;
  work.header.data.designSize = 12.0L;
  work.header.data.designUnits = 1000.0L;
  work.chars['a'].present = true;
  work.ligList = testing::BuildLigList(M().ligPool, "LABEL a; KRN a 1; STOP");
  font.CheckFont();
  EXPECT_EQ(Slot().checksum, 7u) << "a checksum of the slot's own stays";
  EXPECT_EQ(Slot().designSize, 12.0L);
  EXPECT_EQ(Slot().designUnits, 1000.0L);
  EXPECT_EQ(font.Options().trace, 1);
  EXPECT_EQ(font.Options().includeChar, IncludeCharMode::AllChar);
  EXPECT_TRUE(font.Options().newDiscard);
  EXPECT_FALSE(font.Options().ligTable);
  EXPECT_TRUE(work.ligList.empty()) << "NOLIGTABLE drops the font's LIGTABLE";
}

TEST_F(FontProcessingTest, FixFontAtReplacesAFontAtNotAboveZero) {
  FontProcessing font(t.ctx.report, M(), 3);
  Slot().fontAt = 2.0L;
  font.FixFontAt();
  EXPECT_EQ(Slot().fontAt, 2.0L);
  // The console is still empty here, so the two lines expected below come from the second call
  // alone.
  EXPECT_TRUE(t.ConsoleLines().empty());
  // A FONTAT of -1.0 is reported with its old value, replaced by 1.0 and raises the error flag.
  Slot().fontAt = -1.0L;
  font.FixFontAt();
  EXPECT_EQ(Slot().fontAt, 1.0L);
  EXPECT_EQ(t.ConsoleLines(),
            (Lines{"*** Error : FONTAT for font D 3 is < 0 : -1.00000000000000E+0000",
                   "            FONTAT is set to 1.0"}));
  EXPECT_TRUE(t.ctx.state.errorFlag);
}

}  // namespace
}  // namespace glymix
