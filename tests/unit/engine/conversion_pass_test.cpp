/*
 * Builds small fonts and LIGTABLE programs by hand, runs the conversion pass on them and compares
 * the resulting record lists, prototype tables, console lines and error flag with expected text. A
 * test first marks source characters as present, then links output codes to them, then appends
 * records to the main or the boundary list, and runs the pass last, since the pass works on
 * whatever the model holds at that moment. The fixture's helpers all write to one shared run
 * context. Tests that loop over cases build a fresh context for each case instead, so that
 * records, messages and the error flag of one case can't leak into the next.
 */
#include "engine/conversion_pass.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "unit/pass_test_support.h"
#include "unit/test_context.h"

namespace glymix {
namespace {

using testing::AddProgram;
using testing::Dump;
using testing::RecordAt;

class ConversionPassTest : public ::testing::Test {
 protected:
  // Marks source characters as contained in the font. The cast matters because char may be signed,
  // and a code above 127 would then give a negative index.
  void Define(const std::string& chars) {
    for (char c : chars) font.chars[static_cast<uint8_t>(c)].present = true;
  }
  // The output code comes first and the source code second: Map(200, 'A') makes 200 a prototype of
  // A. The returned reference lets a test go on to change the same entry, for instance with Tfm.
  VirtualChar& Map(uint8_t v, uint8_t s, uint8_t f = 0) { return testing::MapCode(ctx, v, s, f); }
  // Gives the entry its own metrics source, which then decides whose prototype the code is, in
  // place of the mapped character. All the given flags are set, as if both character and font had
  // been stated.
  void Tfm(VirtualChar& e, uint8_t t, uint8_t f = 0) {
    e.tfm.data = e.tfm.given = e.tfm.characterGiven = e.tfm.fontGiven = true;
    e.tfm.character = t;
    e.tfm.font = f;
  }
  // Records are written as "kind operands:state", separated by semicolons, and Dump gives back the
  // same notation. Dump leaves out kern amounts, so a test that cares about them has to read the
  // record itself through RecordAt.
  void Program(const std::string& text) { AddProgram(ctx, font.ligList, text); }
  void Boundary(const std::string& text) { AddProgram(ctx, font.boundaryList, text); }
  // Call this after the setup is complete. It marks the slot as defined and converts that one font
  // only; records and mappings added later need another call.
  void Run(uint8_t f = 0) {
    ctx.model.slots[f].defined = true;
    ConversionPass(FontPassOf(ctx.report, ctx.model, f));
  }
  std::vector<std::string> Lines() const { return tc.ConsoleLines(); }

  // The order of these members matters: ctx refers into tc and font into ctx, and members are
  // initialised in the order they are declared.
  testing::TestContext tc;
  RunContext& ctx = tc.ctx;
  WorkFont& font = ctx.model.work;
};

// Input sizes and units of the source font and of the output, with the factor expected for every
// dimension. A FONTAT value counts only when fontAtGiven is set.
struct ScaleCase {
  long double fontSize, fontUnits, outSize, outUnits;
  bool fontAtGiven;
  long double fontAt;
  long double factor;
};

TEST_F(ConversionPassTest, ScaleFactorWithAndWithoutFontAt) {
  // The factor is (size / fontUnits) * (outUnits / outSize), where size is FONTAT if given and the
  // font's design size otherwise. The second case gives 12 / 1000 * 1 / 10 = 0.0012, so FONTAT
  // replaces the design size of 10 and doesn't multiply it. The fifth gives 10 / 1 * 1000 / 20 =
  // 500.
  const ScaleCase cases[] = {
      {10.0L, 1000.0L, 10.0L, 1.0L, false, 1.0L, 0.001L},
      {10.0L, 1000.0L, 10.0L, 1.0L, true, 12.0L, 0.0012L},
      {10.0L, 1.0L, 10.0L, 1.0L, false, 5.0L, 1.0L},  // FONTAT not given: not used
      {12.0L, 1.0L, 10.0L, 1.0L, false, 1.0L, 1.2L},
      {10.0L, 1.0L, 20.0L, 1000.0L, false, 1.0L, 500.0L},
      {10.0L, 1.0L, 10.0L, 1.0L, true, 20.0L, 2.0L},
  };
  for (const ScaleCase& c : cases) {
    testing::TestContext local;
    RunContext& lctx = local.ctx;
    WorkFont& w = lctx.model.work;
    w.header.data.designSize = c.fontSize;
    w.header.data.designUnits = c.fontUnits;
    lctx.model.settings.header.data.designSize = c.outSize;
    lctx.model.settings.header.data.designUnits = c.outUnits;
    lctx.model.slots[0].fontAtGiven = c.fontAtGiven;
    lctx.model.slots[0].fontAt = c.fontAt;
    FontChar& a = w.chars['A'];
    a.present = true;
    a.charWd = 500.0L;
    a.charHt = 400.0L;
    a.charDp = -100.0L;
    a.charIc = 20.0L;
    FontChar& b = w.chars['B'];  // not in the font: left alone
    b.charWd = 500.0L;
    // The kerns stand in Idle, Act and Del records on purpose: amounts are scaled whatever the
    // state of the record. No output code is mapped here either, so scaling doesn't depend on
    // prototypes.
    AddProgram(lctx, w.ligList, "LABEL A:Del; KRN A 300:Idle; KRN A 10:Act; STOP:Act");
    AddProgram(lctx, w.boundaryList, "KRN A 100:Idle; KRN A 200:Del");
    ConversionPass(FontPassOf(lctx.report, lctx.model, 0));
    // The tolerance grows with the factor, so that the check is equally strict for results near
    // 0.5 and near 250000.
    const long double eps = 1e-15L * c.factor * 1000.0L;
    EXPECT_NEAR(a.charWd, 500.0L * c.factor, eps);
    EXPECT_NEAR(a.charHt, 400.0L * c.factor, eps);
    EXPECT_NEAR(a.charDp, -100.0L * c.factor, eps);
    EXPECT_NEAR(a.charIc, 20.0L * c.factor, eps);
    EXPECT_EQ(b.charWd, 500.0L);
    EXPECT_NEAR(RecordAt(w.ligList, 1)->kern, 300.0L * c.factor, eps);
    EXPECT_NEAR(RecordAt(w.ligList, 2)->kern, 10.0L * c.factor, eps);
    EXPECT_NEAR(RecordAt(w.boundaryList, 0)->kern, 100.0L * c.factor, eps);
    EXPECT_NEAR(RecordAt(w.boundaryList, 1)->kern, 200.0L * c.factor, eps);
  }
}

TEST_F(ConversionPassTest, SeveralPrototypesCopyLabelsAndKerns) {
  Define("AB");
  Map('A', 'A');
  Map(200, 'A');
  Map('B', 'B');
  // A has the prototypes 65 and 200. A label or a following character A is therefore written once
  // for each, but the A that LIG B A produces is not: a ligature result takes just the first
  // prototype.
  Program("LABEL A:Act; KRN A 2.5:Act; LIG B A:Act; STOP:Act; LABEL B:Act; KRN A:Act; STOP:Act");
  Run();
  EXPECT_EQ(Dump(font.ligList),
            "LABEL A:Act; LABEL #200:Added; KRN A:Act; KRN #200:Added; LIG B A:Act; STOP:Act; "
            "LABEL B:Act; KRN A:Act; KRN #200:Added; STOP:Act");
  // Record 3 is the added KRN #200. The copy has to carry the amount of the record it came from.
  EXPECT_EQ(RecordAt(font.ligList, 3)->kern, 2.5L);
  EXPECT_EQ(font.prototypes['A'], (std::vector<uint8_t>{'A', 200}));
  EXPECT_EQ(font.prototypes['B'], (std::vector<uint8_t>{'B'}));
  // Record 9 is the final STOP. The tail must still point at the last record after copies have
  // been put in before it.
  EXPECT_EQ(font.ligList.tail, RecordAt(font.ligList, 9));
  EXPECT_TRUE(Lines().empty());
}

TEST_F(ConversionPassTest, ThreePrototypesGiveCopiesInReverseOrder) {
  Define("AX");
  Map('A', 'A');
  Map(10, 'X');
  Map(20, 'X');
  Map(30, 'X');
  Program("LABEL A:Act; KRN X:Act; LIG X A:Act; STOP:Act");
  Boundary("KRN X:Act");
  Run();
  // X has the prototypes 10, 20 and 30 in that order. The record itself takes 10, and the copies
  // come out as 30, 20, the order that results when each one is inserted directly behind the
  // original record.
  EXPECT_EQ(Dump(font.ligList),
            "LABEL A:Act; KRN #10:Act; KRN #30:Added; KRN #20:Added; LIG #10 A:Act; "
            "LIG #30 A:Added; LIG #20 A:Added; STOP:Act");
  EXPECT_EQ(Dump(font.boundaryList), "KRN #10:Act; KRN #30:Added; KRN #20:Added");
  // Here the copies land at the end of the list, so the tail has to move on to the last of them,
  // KRN #20.
  EXPECT_EQ(font.boundaryList.tail, RecordAt(font.boundaryList, 2));
}

TEST_F(ConversionPassTest, BoundRecordsTakeTheOutputBoundaryCode) {
  Define("AB");
  Map('A', 'A');
  Map('B', 'B');
  Map(150, 'B');
  font.boundaryChar = 200;
  ctx.model.settings.boundaryChar = 128;
  // Code 200 is the font's boundary character and has no prototypes; a Bound record doesn't need
  // any and simply takes the output's boundary code 128. The ligature result B still goes through
  // the prototypes 66 and 150 and takes the first.
  Program("LABEL A:Act; KRN #200:Bound; LIG #200 B:Bound; STOP:Act");
  Boundary("KRN #200:Bound");
  Run();
  EXPECT_EQ(Dump(font.ligList), "LABEL A:Act; KRN #128:Bound; LIG #128 B:Bound; STOP:Act");
  EXPECT_EQ(Dump(font.boundaryList), "KRN #128:Bound");
}

TEST_F(ConversionPassTest, BoundaryCodeThatIsAlsoAUsedCharacter) {
  Define("AZ");
  Map('A', 'A');
  Map('Z', 'Z');
  Map(91, 'Z');
  font.boundaryChar = 'Z';
  // The records are entered as Act, not Bound. Because Z is the boundary character too, the
  // original record turns into the Bound one, and even the first prototype, Z itself, needs an
  // added copy. No output boundary code is set in this test, and the record comes out with 255.
  Program("LABEL A:Act; KRN Z 1:Act; LIG Z A:Act; STOP:Act");
  Run();
  // The record serves the boundary; each prototype of the character gets a copy.
  EXPECT_EQ(Dump(font.ligList),
            "LABEL A:Act; KRN #255:Bound; KRN #91:Added; KRN Z:Added; LIG #255 A:Bound; "
            "LIG #91 A:Added; LIG Z A:Added; STOP:Act");
}

// One record that can't be converted, its dump afterwards, and the two parts of the message that
// vary: the character without prototypes and the kind of record.
struct NoPrototypeCase {
  const char* program;
  const char* result;
  const char* character;
  const char* kindLine;
};

TEST_F(ConversionPassTest, RecordsWithoutPrototypesAreDropped) {
  // A LIG is dropped when either of its characters lacks a prototype, and the message names that
  // character. The last case shows that a Bound record is no exception: its boundary code is fine,
  // but its result C is not.
  const NoPrototypeCase cases[] = {
      {"LABEL C:Act", "LABEL C:Idle", "C C", "[LABEL]"},
      {"KRN C:Act", "KRN C:Idle", "C C", "[KRN]"},
      {"LIG A C:Act", "LIG A C:Idle", "C C", "[LIG]"},
      {"LIG C A:Act", "LIG C A:Idle", "C C", "[LIG]"},
      {"LIG #200 C:Bound", "LIG #200 C:Idle", "C C", "[LIG]"},
  };
  for (const NoPrototypeCase& c : cases) {
    SCOPED_TRACE(c.program);
    testing::TestContext local;
    RunContext& lctx = local.ctx;
    WorkFont& w = lctx.model.work;
    w.chars['A'].present = w.chars['B'].present = w.chars['C'].present = true;
    VirtualChar& a = lctx.model.chars['A'];
    a.glyph = GlyphSource::Mapped;
    a.map.character = 'A';
    // Code 66 shows C but takes its metrics from B: C is no prototype.
    VirtualChar& b = lctx.model.chars['B'];
    b.glyph = GlyphSource::Mapped;
    b.map.character = 'C';
    b.tfm.data = true;
    b.tfm.character = 'B';
    AddProgram(lctx, w.ligList, c.program);
    ConversionPass(FontPassOf(lctx.report, lctx.model, 0));
    // A dropped record stays in the list and only becomes Idle, so the positions of the other
    // records don't change.
    EXPECT_EQ(Dump(w.ligList), c.result);
    const std::vector<std::string> expected = {
        std::string("*** Error : No prototypes for character ") + c.character + " from font D 0",
        std::string("            LIGTABLE record ") + c.kindLine + " is discarded.",
    };
    EXPECT_EQ(local.ConsoleLines(), expected);
    EXPECT_TRUE(lctx.state.errorFlag);
  }
}

// A program whose every instruction is dropped for want of prototypes
// is empty: its label goes with it, as after the cleaning pass, instead of
// a LABEL followed by a bare STOP (which vptovf rejects).
TEST_F(ConversionPassTest, AProgramLeftEmptyByDroppedRecordsLosesItsLabel) {
  struct Case {
    const char* program;
    const char* result;
  };
  // The third case is the counterpart to the first two: one surviving KRN is enough to keep the
  // label and the STOP.
  const Case cases[] = {
      {"LABEL A:Act; KRN C:Act; STOP:Act", "LABEL A:Idle; KRN C:Idle; STOP:Idle"},
      {"LABEL A:Act; KRN C:Act; LIG A C:Act; STOP:Act",
       "LABEL A:Idle; KRN C:Idle; LIG A C:Idle; STOP:Idle"},
      {"LABEL A:Act; KRN A:Act; KRN C:Act; STOP:Act",
       "LABEL A:Act; KRN A:Act; KRN C:Idle; STOP:Act"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    testing::TestContext local;
    RunContext& lctx = local.ctx;
    WorkFont& w = lctx.model.work;
    // C is in the font, but no output code is mapped to it, which leaves it without prototypes. A
    // record naming it is thus dropped.
    w.chars['A'].present = w.chars['C'].present = true;
    VirtualChar& a = lctx.model.chars['A'];
    a.glyph = GlyphSource::Mapped;
    a.map.character = 'A';
    AddProgram(lctx, w.ligList, c.program);
    ConversionPass(FontPassOf(lctx.report, lctx.model, 0));
    EXPECT_EQ(Dump(w.ligList), c.result);
  }
}

// A label dropped for want of prototypes must not leave its program in
// the output: instructions that no other label's program executes would
// stand in the VPL with no character to reach them (at the very start of
// the LIGTABLE, even). What another program shares stays, and a SKIP over
// what went is settled as after the cleaning pass.
TEST_F(ConversionPassTest, ProgramOfADroppedLabelGoesWhereNoOtherLabelReachesIt) {
  struct Case {
    const char* program;
    const char* result;
  };
  // What stays is decided by following each remaining label's program. In the third case A runs
  // KRN A, skips one instruction and goes on at the second KRN D, so only the first KRN D belongs
  // to B alone. Once that is idle the skip count falls from 1 to 0.
  const Case cases[] = {
      // The whole program is B's own.
      {"LABEL B:Act; KRN A:Act; KRN D:Act; STOP:Act; LABEL A:Act; KRN D:Act; STOP:Act",
       "LABEL B:Idle; KRN A:Idle; KRN D:Idle; STOP:Idle; LABEL A:Act; KRN D:Act; STOP:Act"},
      // B's program runs into A's: the shared tail stays.
      {"LABEL B:Act; KRN D:Act; LABEL A:Act; KRN A:Act; STOP:Act",
       "LABEL B:Idle; KRN D:Idle; LABEL A:Act; KRN A:Act; STOP:Act"},
      // A skips B's own KRN: nothing is left to skip, so the SKIP goes.
      {"LABEL A:Act; KRN A:Act; SKIP 1:Act; LABEL B:Act; KRN D:Act; KRN D:Act; STOP:Act",
       "LABEL A:Act; KRN A:Act; SKIP 1:Idle; LABEL B:Idle; KRN D:Idle; KRN D:Act; STOP:Act"},
      // B shares its program with A's label.
      {"LABEL B:Act; LABEL A:Act; KRN D:Act; STOP:Act",
       "LABEL B:Idle; LABEL A:Act; KRN D:Act; STOP:Act"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    testing::TestContext local;
    RunContext& lctx = local.ctx;
    WorkFont& w = lctx.model.work;
    // T must be present although no program names it: an output code whose metrics character isn't
    // in the font is discarded, with messages of its own.
    for (char ch : std::string("ABDT")) w.chars[static_cast<uint8_t>(ch)].present = true;
    for (char ch : std::string("AD")) {
      VirtualChar& e = lctx.model.chars[static_cast<uint8_t>(ch)];
      e.glyph = GlyphSource::Mapped;
      e.map.character = static_cast<uint8_t>(ch);
    }
    // Code B shows B but takes its metrics from T: B is no prototype.
    VirtualChar& b = lctx.model.chars['B'];
    b.glyph = GlyphSource::Mapped;
    b.map.character = 'B';
    b.tfm.data = true;
    b.tfm.character = 'T';
    AddProgram(lctx, w.ligList, c.program);
    ConversionPass(FontPassOf(lctx.report, lctx.model, 0));
    EXPECT_EQ(Dump(w.ligList), c.result);
    // Only the label is reported. The instructions that go with it become idle without a message.
    const std::vector<std::string> expected = {
        "*** Error : No prototypes for character C B from font D 0",
        "            LIGTABLE record [LABEL] is discarded.",
    };
    EXPECT_EQ(local.ConsoleLines(), expected);
  }
}

TEST_F(ConversionPassTest, PrototypeSources) {
  Define("ABCDE");
  VirtualChar& m = Map(80, 'A');
  Tfm(m, 'B');  // metrics and program from B
  VirtualChar& other = Map(81, 'C');
  // The metrics come from font 1, so in the pass for font 0 this code is no prototype of C,
  // although its glyph is.
  Tfm(other, 'C', 1);  // program from font 1
  VirtualChar& dvi = ctx.model.chars[82];
  dvi.glyph = GlyphSource::DviProgram;
  Tfm(dvi, 'D');
  VirtualChar& dviMapped = ctx.model.chars[83];
  dviMapped.glyph = GlyphSource::DviProgram;
  dviMapped.map.character = 'E';
  // For a DVI program without TFM data, the map character counts only if it was given. Code 84
  // below has a map character too, but without this flag, and becomes no prototype.
  dviMapped.map.characterGiven = true;
  VirtualChar& dviPlain = ctx.model.chars[84];  // neither map fields nor TFM data
  dviPlain.glyph = GlyphSource::DviProgram;
  dviPlain.map.character = 'A';
  Run();
  EXPECT_EQ(font.prototypes['A'], std::vector<uint8_t>{});
  EXPECT_EQ(font.prototypes['B'], std::vector<uint8_t>{80});
  EXPECT_EQ(font.prototypes['C'], std::vector<uint8_t>{});
  EXPECT_EQ(font.prototypes['D'], std::vector<uint8_t>{82});
  EXPECT_EQ(font.prototypes['E'], std::vector<uint8_t>{83});
  EXPECT_TRUE(Lines().empty());
}

TEST_F(ConversionPassTest, CodesNotInUseTakeNoPrototype) {
  // Metrics given for a code that is discarded or free must not give that
  // code a program of its own in the output LIGTABLE.
  Define("A");
  Map('A', 'A');
  VirtualChar& discarded = Map(70, 'A');
  Tfm(discarded, 'A');
  // The mapping and the metrics stay filled in, so it is the glyph state alone that keeps code 70
  // out.
  discarded.glyph = GlyphSource::Discarded;
  VirtualChar& unknown = ctx.model.chars[71];
  Tfm(unknown, 'A');
  Program("LABEL A:Act; KRN A:Act; STOP:Act");
  Run();
  EXPECT_EQ(font.prototypes['A'], std::vector<uint8_t>{'A'});
  EXPECT_EQ(Dump(font.ligList), "LABEL A:Act; KRN A:Act; STOP:Act");
}

TEST_F(ConversionPassTest, OutputCodeWithoutItsSourceIsDiscarded) {
  Define("A");
  Map('A', 'A');
  Map('Q', 'Q');
  VirtualChar& t = Map('T', 'A');
  // The mapped character A exists, yet the code is discarded because its metrics character q does
  // not. The message names q.
  Tfm(t, 'q');
  VirtualChar& dvi = ctx.model.chars['D'];
  dvi.glyph = GlyphSource::DviProgram;
  dvi.map.font = 0;
  dvi.map.character = 'd';
  dvi.map.fontGiven = true;
  // A node is put in so that the test can see the list being emptied when the code is discarded.
  dvi.dviList.push_back(DviNode{});
  Run();
  EXPECT_EQ(ctx.model.chars['Q'].glyph, GlyphSource::Discarded);
  EXPECT_EQ(t.glyph, GlyphSource::Discarded);
  EXPECT_EQ(dvi.glyph, GlyphSource::Discarded);
  EXPECT_TRUE(dvi.dviList.empty());
  // The messages follow the order of the output codes, D, Q, T, not the order in which the test
  // set them up.
  const std::vector<std::string> expected = {
      "*** Error : Character C D is mapped to character C d",
      "               in font D 0 which does not contain",
      "               this character. Character C D is discarded.",
      "*** Error : Character C Q is mapped to character C Q",
      "               in font D 0 which does not contain",
      "               this character. Character C Q is discarded.",
      "*** Error : Character C T is mapped to character C q",
      "               in font D 0 which does not contain",
      "               this character. Character C T is discarded.",
  };
  EXPECT_EQ(Lines(), expected);
  EXPECT_TRUE(ctx.state.errorFlag);
}

TEST_F(ConversionPassTest, OnlyActiveAndBoundRecordsAreRetargeted) {
  Define("A");
  // The only prototype differs from the source code, so a retargeted record shows #200 and an
  // untouched one still shows A.
  Map(200, 'A');
  Program("LABEL A:Act; KRN A:Del; KRN A:Idle; KRN A:Repl; KRN A:Act; STOP:Act");
  Run();
  EXPECT_EQ(Dump(font.ligList),
            "LABEL #200:Act; KRN A:Del; KRN A:Idle; KRN A:Repl; KRN #200:Act; STOP:Act");
}

TEST_F(ConversionPassTest, TheCleaningPassesIdleMarkServesOneConversion) {
  // Marked idle, the main list is not walked: its records stay as they
  // are, while the boundary program is retargeted all the same.
  Define("A");
  Map(200, 'A');
  Program("LABEL A:Idle; KRN A:Del; STOP:Idle");
  Boundary("KRN A:Act");
  font.ligListIdle = true;
  Run();
  EXPECT_EQ(Dump(font.ligList), "LABEL A:Idle; KRN A:Del; STOP:Idle");
  EXPECT_EQ(Dump(font.boundaryList), "KRN #200:Act");
  EXPECT_FALSE(font.ligListIdle);
  // The mark is used up: the next conversion of the list retargets it.
  font.ligList.clear();
  // Its record now holds the output code 200. In a second conversion that would be read as source
  // character 200, which has no prototypes, and the record would be dropped with an error.
  font.boundaryList.clear();
  Program("LABEL A:Act; KRN A:Act; SKIP 0:Act; KRN A:Act; STOP:Act");
  Run();
  EXPECT_EQ(Dump(font.ligList),
            "LABEL #200:Act; KRN #200:Act; SKIP 0:Added; KRN #200:Act; STOP:Act");
}

TEST_F(ConversionPassTest, LabelsAndFlowRecordsAreIllegalInTheBoundaryProgram) {
  Define("A");
  Map('A', 'A');
  Program("LABELB:Act; KRN A:Act; STOP:Act");
  // A has a prototype, so LABEL A is dropped for its kind alone. The last STOP is already idle and
  // causes no message.
  Boundary("LABEL A:Act; LABELB:Act; STOP:Act; SKIP 1:Act; KRN A:Act; STOP:Idle");
  Run();
  EXPECT_EQ(Dump(font.ligList), "LABELB:Idle; KRN A:Act; STOP:Act");
  EXPECT_EQ(Dump(font.boundaryList),
            "LABEL A:Idle; LABELB:Idle; STOP:Idle; SKIP 1:Idle; KRN A:Act; STOP:Idle");
  // Five pairs of lines: the first is for the LABELB of the main list, the other four for the
  // boundary program, in record order.
  const std::vector<std::string> expected = {
      "*** Error : LABEL BOUNDARYCHAR is illegal here",
      "            LIGTABLE record is discarded.",
      "*** Error : LABEL is illegal here",
      "            LIGTABLE record is discarded.",
      "*** Error : LABEL BOUNDARYCHAR is illegal here",
      "            LIGTABLE record is discarded.",
      "*** Error : STOP is illegal here",
      "            LIGTABLE record is discarded.",
      "*** Error : SKIP is illegal here",
      "            LIGTABLE record is discarded.",
  };
  EXPECT_EQ(Lines(), expected);
  EXPECT_TRUE(ctx.state.errorFlag);
}

TEST_F(ConversionPassTest, CopiesInsideASkipRangeAreCountedBySkip) {
  Define("ABCD");
  Map('A', 'A');
  Map('B', 'B');
  Map('C', 'C');
  Map('c', 'C');
  Map('D', 'D');
  Program("LABEL A:Act; KRN B:Act; SKIP 1:Act; KRN C:Act; KRN D:Act; STOP:Act");
  Run();
  // KRN C gains a copy for code c, so the jump to KRN D now has to pass two instructions instead
  // of one. The old SKIP 1 stays in the list marked Repl, and a new SKIP 2 follows it.
  EXPECT_EQ(Dump(font.ligList),
            "LABEL A:Act; KRN B:Act; SKIP 1:Repl; SKIP 2:Added; KRN C:Act; KRN c:Added; "
            "KRN D:Act; STOP:Act");
  EXPECT_FALSE(ctx.state.errorFlag);
}

TEST_F(ConversionPassTest, PrototypeTableIsEmptiedFirst) {
  Define("A");
  font.prototypes['A'] = {1, 2, 3};
  // Z is neither in the font nor mapped, so nothing would overwrite its old entry; it is gone only
  // if the whole table is cleared first.
  font.prototypes['Z'] = {9};
  Map('A', 'A');
  Run();
  EXPECT_EQ(font.prototypes['A'], std::vector<uint8_t>{'A'});
  EXPECT_TRUE(font.prototypes['Z'].empty());
}

}  // namespace
}  // namespace glymix
