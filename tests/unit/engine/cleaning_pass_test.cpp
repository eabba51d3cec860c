/*
 * Runs CleaningPass over small hand-built fonts and checks which characters come into the virtual
 * font, which ligature and kern records stay in force and what is reported. A test marks
 * characters as present, maps output codes to them, turns a short text into LIGTABLE records and
 * then makes the pass, which changes that same model in place. The outcome is read back from the
 * model, with Dump writing each record beside its state, and from the console lines of the test
 * context. All setup has to be done before the pass, since one call decides everything. Tests with
 * several cases use a fresh context for each or reset the shared one.
 */
#include "engine/cleaning_pass.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "unit/pass_test_support.h"
#include "unit/test_context.h"

namespace glymix {
namespace {

using testing::AddProgram;
using testing::Dump;
using testing::RecordAt;

// Fixture with one context per test. Its helpers fill the work font and the output codes, run the
// pass and read the results, so a test body is mostly setup, one Run and the expected state.
class CleaningPassTest : public ::testing::Test {
 protected:
  void Define(const std::string& chars) {
    for (char c : chars) Define(static_cast<uint8_t>(c));
  }
  void Define(uint8_t c) { font.chars[c].present = true; }
  VirtualChar& Map(uint8_t v, uint8_t s, uint8_t f = 0) { return testing::MapCode(ctx, v, s, f); }
  void Program(const std::string& text) { AddProgram(ctx, font.ligList, text); }
  // The INCLUDECHAR level and the slot are set here, just before the pass, and overwrite what the
  // test put there; other options and slot fields set earlier stay. The number f picks the slot
  // and appears in the messages, but the characters and records come from the one work font
  // whatever f is.
  void Run(IncludeCharMode mode = IncludeCharMode::NoLigTable, uint8_t f = 0) {
    ctx.model.work.options.includeChar = mode;
    ctx.model.slots[f].defined = true;
    CleaningPass(FontPassOf(ctx.report, ctx.model, f));
  }
  std::vector<std::string> Lines() const { return tc.ConsoleLines(); }
  int Count(const std::string& line) const {
    const auto lines = Lines();
    // Compares whole lines, so the text passed in needs the leading blanks of continuation lines.
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
  }
  std::vector<std::string> LinesStartingWith(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const std::string& l : Lines())
      if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
  }
  // The result follows the order of the candidates, not of the codes, so an expected string is
  // written in the order of the argument.
  std::string Included(const std::string& candidates) const {
    std::string out;
    for (char c : candidates)
      if (font.chars[static_cast<uint8_t>(c)].included) out += c;
    return out;
  }

  // Declared before ctx and font, which are references into it: members are initialized in the
  // order of declaration.
  testing::TestContext tc;
  RunContext& ctx = tc.ctx;
  WorkFont& font = ctx.model.work;
};

TEST_F(CleaningPassTest, ComponentNextLargerAndVarCharAreDropped) {
  Define("AB");
  font.chars['A'].largerKind = LargerKind::NextLarger;
  font.chars['A'].nextLarger = 'B';
  font.chars['B'].largerKind = LargerKind::VarCharRep;
  // C has the attribute but is not present in the font, so the pass leaves it alone and reports
  // nothing for it.
  font.chars['C'].largerKind = LargerKind::NextLarger;  // not in the font
  Run(IncludeCharMode::NoLigTable, 3);
  EXPECT_EQ(font.chars['A'].largerKind, LargerKind::None);
  EXPECT_EQ(font.chars['B'].largerKind, LargerKind::None);
  EXPECT_EQ(font.chars['C'].largerKind, LargerKind::NextLarger);
  const std::vector<std::string> expected = {
      "*** Warning : Attribute VARCHAR/NEXTLARGER is deleted",
      "              (character C A from font D 3).",
      "*** Warning : Attribute VARCHAR/NEXTLARGER is deleted",
      "              (character C B from font D 3).",
  };
  EXPECT_EQ(Lines(), expected);
  EXPECT_FALSE(ctx.state.errorFlag);
}

struct AutoMapCase {
  AutoMapMode mode;
  int mappedCount;
  std::vector<std::pair<int, int>> samples;  // (output code, source); source -1: free
};

TEST_F(CleaningPassTest, AutomaticMappingModes) {
  // SevenToEight moves source s to code s + 128, so 200 takes 72; EightToSeven does the reverse,
  // so 127 takes 255. Jwncyr fills the 48 codes 0x80 to 0xAF and the 21 codes 0xE0 to 0xF4, 69 in
  // all. Cyrtug keeps 128 to 175 and 224 to 239 in place, 48 + 16 = 64.
  const AutoMapCase cases[] = {
      {AutoMapMode::Full, 256, {{0, 0}, {65, 65}, {255, 255}}},
      {AutoMapMode::SevenToEight, 128, {{128, 0}, {200, 72}, {255, 127}, {72, -1}}},
      {AutoMapMode::EightToSeven, 128, {{0, 128}, {127, 255}, {128, -1}}},
      {AutoMapMode::EightToEight, 128, {{128, 128}, {255, 255}, {127, -1}}},
      {AutoMapMode::SevenToSeven, 128, {{0, 0}, {127, 127}, {128, -1}}},
      {AutoMapMode::Jwncyr,
       69,
       {{0x80, 0x41}, {0x86, 0x11}, {0x9D, 0x03}, {0x9F, 0x17}, {0xA6, 0x19}, {0xAF, 0x70},
        {0xB0, -1}, {0xDF, -1}, {0xE0, 0x72}, {0xED, 0x0B}, {0xEF, 0x1F}, {0xF0, 0x13},
        {0xF4, 0x3E}, {0xF5, -1}, {0xFF, -1}}},
      {AutoMapMode::Cyrtug, 64, {{128, 128}, {175, 175}, {176, -1}, {223, -1}, {224, 224},
                                 {239, 239}, {240, -1}}},
  };
  for (const AutoMapCase& c : cases) {
    // A fresh context for each mode, because the codes mapped by one mode would be occupied for
    // the next.
    testing::TestContext local;
    WorkFont& w = local.ctx.model.work;
    for (int i = 0; i < 256; ++i) w.chars[i].present = true;
    FontSlot& slot = local.ctx.model.slots[2];
    slot.defined = true;
    slot.autoMap = c.mode;
    // Set on the slot, and expected below on each code that is mapped from it.
    slot.phantom = true;
    CleaningPass(FontPassOf(local.ctx.report, local.ctx.model, 2));
    int mapped = 0;
    for (const VirtualChar& e : local.ctx.model.chars) {
      if (e.glyph != GlyphSource::Mapped) continue;
      ++mapped;
      EXPECT_EQ(e.map.font, 2);
      EXPECT_TRUE(e.map.characterGiven && e.map.fontGiven && e.phantom);
      // The work font has to know that the source is in use, or its metrics and programs would be
      // left out later.
      EXPECT_TRUE(w.chars[e.map.character].included);
    }
    EXPECT_EQ(mapped, c.mappedCount) << static_cast<int>(c.mode);
    for (auto [v, s] : c.samples) {
      const VirtualChar& e = local.ctx.model.chars[v];
      if (s < 0) {
        EXPECT_EQ(e.glyph, GlyphSource::Unknown) << static_cast<int>(c.mode) << " code " << v;
      } else {
        EXPECT_EQ(e.glyph, GlyphSource::Mapped) << static_cast<int>(c.mode) << " code " << v;
        EXPECT_EQ(e.map.character, s) << static_cast<int>(c.mode) << " code " << v;
      }
    }
    EXPECT_TRUE(local.ConsoleLines().empty());
  }
}

TEST_F(CleaningPassTest, SevenToEightOverAnOccupiedCodeWarns) {
  for (int i = 0; i < 128; ++i) Define(static_cast<uint8_t>(i));
  // Code 200 is where SevenToEight would put 72 (72 + 128). The earlier mapping wins and 72 finds
  // no other place, while its neighbour 73 still goes to 201.
  Map(200, 'x', 1);  // from an earlier font
  ctx.model.slots[0].autoMap = AutoMapMode::SevenToEight;
  Run();
  const std::vector<std::string> expected = {
      "*** Warning : character 200 is occupied already.",
      "              Unable to (auto)map this character into character 72 from font 0.",
  };
  EXPECT_EQ(Lines(), expected);
  EXPECT_EQ(ctx.model.chars[200].map.font, 1);
  EXPECT_EQ(ctx.model.chars[200].map.character, 'x');
  EXPECT_FALSE(font.chars[72].included);  // nothing else asks for it
  EXPECT_TRUE(font.chars[73].included);
  EXPECT_EQ(ctx.model.chars[201].map.character, 73);
  EXPECT_FALSE(ctx.state.errorFlag);
}

TEST_F(CleaningPassTest, AutoMapPassesOverMissingAndDiscardedSources) {
  Define("ABC");
  // B is present but listed as discarded, so it is removed with one message. D is not in the font
  // at all and is passed over without any.
  ctx.model.settings.discardList.push_front(DiscardEntry{'B', 0});
  ctx.model.slots[0].autoMap = AutoMapMode::Full;
  Run();
  EXPECT_EQ(ctx.model.chars['A'].glyph, GlyphSource::Mapped);
  EXPECT_EQ(ctx.model.chars['B'].glyph, GlyphSource::Unknown);
  EXPECT_EQ(ctx.model.chars['C'].glyph, GlyphSource::Mapped);
  EXPECT_EQ(ctx.model.chars['D'].glyph, GlyphSource::Unknown);
  EXPECT_EQ(Included("ABCD"), "AC");
  EXPECT_EQ(Count("... Character C B in font D 0 is deleted"), 1);
}

TEST_F(CleaningPassTest, MappingSourcesAndTfmSources) {
  Define("AB");
  // The TFM source B exists, so the attribute stays. Taking its metrics does not bring B itself
  // into the virtual font.
  VirtualChar& a = Map('A', 'A');
  a.tfm.data = true;
  a.tfm.font = 0;
  a.tfm.character = 'B';
  Map('F', 'F');
  // A DVI program that names a font is checked like a plain mapping. G is not in the font, so the
  // character is discarded and its command list is emptied with it.
  VirtualChar& g = ctx.model.chars['G'];
  g.glyph = GlyphSource::DviProgram;
  g.map.font = 0;
  g.map.character = 'G';
  g.map.fontGiven = true;
  g.dviList.push_back(DviNode{});
  // This code belongs to font 1. The pass runs for font 0 and has to leave it as it is, although X
  // is not in the work font.
  Map('X', 'X', 1);
  // The glyph source A is good and only the TFM source q is missing, so Q keeps its mapping and
  // loses all three TFM marks.
  VirtualChar& q = Map('Q', 'A');
  q.tfm.data = q.tfm.fontGiven = q.tfm.characterGiven = true;
  q.tfm.font = 0;
  q.tfm.character = 'q';
  VirtualChar& j = ctx.model.chars['J'];  // DVI character without SETCHAR/SELECTFONT
  j.glyph = GlyphSource::DviProgram;
  j.map.character = 'J';
  Run();

  EXPECT_EQ(Included("AB"), "A");  // the TFM source B is not requested
  EXPECT_EQ(ctx.model.chars['F'].glyph, GlyphSource::Discarded);
  EXPECT_EQ(ctx.model.chars['G'].glyph, GlyphSource::Discarded);
  EXPECT_TRUE(ctx.model.chars['G'].dviList.empty());
  EXPECT_EQ(ctx.model.chars['X'].glyph, GlyphSource::Mapped);
  EXPECT_EQ(ctx.model.chars['J'].glyph, GlyphSource::DviProgram);
  EXPECT_FALSE(q.tfm.data || q.tfm.fontGiven || q.tfm.characterGiven);
  EXPECT_EQ(q.glyph, GlyphSource::Mapped);
  EXPECT_TRUE(a.tfm.data);
  const std::vector<std::string> expected = {
      "*** Error : Character C F is mapped to character C F",
      "               in font D 0 which does not contain",
      "               this character. Character C F is discarded.",
      "*** Error : Character C G is mapped to character C G",
      "               in font D 0 which does not contain",
      "               this character. Character C G is discarded.",
      "*** Error : Character C Q uses TFM data from character C q",
      "               in font D 0 which does not contain",
      "               this character. Attribute TFMFONT/TFMCHAR is deleted.",
  };
  EXPECT_EQ(Lines(), expected);
  EXPECT_TRUE(ctx.state.errorFlag);
}

struct ModeCase {
  IncludeCharMode mode;
  const char* program;
  const char* included;
  int added;    // "will be added" reports
  int refused;  // "referenced in LIGTABLE" reports
};

TEST_F(CleaningPassTest, IncludeCharModesDecideTheReferences) {
  // The program has one kern and one ligature, so each level shows which kind it follows. LIG C D
  // refers to two characters, hence two additions for LigData but one refusal for NoLigTable. When
  // a program keeps no kern or ligature, its LABEL and STOP go idle too. AllChar brings the
  // present characters in by itself, so nothing is left for a reference to add or to report.
  const ModeCase cases[] = {
      {IncludeCharMode::NoLigTable, "LABEL A:Idle; KRN B:Del; LIG C D:Del; STOP:Idle", "A", 0, 2},
      {IncludeCharMode::LigData, "LABEL A:Act; KRN B:Del; LIG C D:Act; STOP:Act", "ACD", 2, 1},
      {IncludeCharMode::KrnData, "LABEL A:Act; KRN B:Act; LIG C D:Del; STOP:Act", "AB", 1, 1},
      {IncludeCharMode::LigTable, "LABEL A:Act; KRN B:Act; LIG C D:Act; STOP:Act", "ABCD", 3, 0},
      {IncludeCharMode::AllChar, "LABEL A:Act; KRN B:Act; LIG C D:Act; STOP:Act", "ABCD", 0, 0},
  };
  for (const ModeCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    testing::TestContext local;
    RunContext& lctx = local.ctx;
    WorkFont& w = lctx.model.work;
    for (char ch : std::string("ABCD")) w.chars[static_cast<uint8_t>(ch)].present = true;
    VirtualChar& a = lctx.model.chars['A'];
    a.glyph = GlyphSource::Mapped;
    a.map.character = 'A';
    a.map.characterGiven = a.map.fontGiven = true;
    AddProgram(lctx, w.ligList, "LABEL A; KRN B; LIG C D; STOP");
    lctx.model.work.options.includeChar = c.mode;
    lctx.model.slots[0].defined = true;
    CleaningPass(FontPassOf(lctx.report, lctx.model, 0));

    EXPECT_EQ(Dump(w.ligList), c.program);
    std::string included;
    for (char ch : std::string("ABCD"))
      if (w.chars[static_cast<uint8_t>(ch)].included) included += ch;
    EXPECT_EQ(included, c.included);
    int added = 0, refused = 0;
    for (const std::string& l : local.ConsoleLines()) {
      // Additions and refusals are counted by a phrase that stands once in each report, which may
      // run over several lines.
      if (l.find(" will be added") != std::string::npos) ++added;
      if (l.find(" is absent in map table.") != std::string::npos) ++refused;
    }
    EXPECT_EQ(added, c.added);
    EXPECT_EQ(refused, c.refused);
    // Every character added by a reference got its own free code.
    for (char ch : std::string(c.included).substr(1)) {
      const VirtualChar& e = lctx.model.chars[static_cast<uint8_t>(ch)];
      EXPECT_EQ(e.glyph, GlyphSource::Mapped);
      EXPECT_EQ(e.map.character, static_cast<uint8_t>(ch));
    }
    // Adding or refusing a character is reported but is not an error.
    EXPECT_FALSE(lctx.state.errorFlag);
  }
}

// Each addition is announced when its reference is met, and the mapping when the character gets
// its code. C and D are both requested by one LIG, so both announcements come before the first
// mapping.
TEST_F(CleaningPassTest, ReferenceMessagesNameTheProgram) {
  Define("ABCD");
  Map('A', 'A');
  Program("LABEL A; KRN B; LIG C D; STOP");
  Run(IncludeCharMode::LigData);
  // A reference INCLUDECHAR does not follow is decided once the closure
  // is complete, so its message comes last.
  const std::vector<std::string> expected = {
      "... Character C C in font D 0 will be added",
      "       to virtual font (it is referenced in LIGTABLE specified",
      "       for the character C A)",
      "... Character C D in font D 0 will be added",
      "       to virtual font (it is referenced in LIGTABLE specified",
      "       for the character C A)",
      "--- Character C C from virtual font",
      "       is mapped into character C C in font D 0",
      "--- Character C D from virtual font",
      "       is mapped into character C D in font D 0",
      "... Character C B in font D 0 referenced in LIGTABLE",
      "       for LABEL C A is absent in map table.",
      "       LIGTABLE record is discarded.",
  };
  EXPECT_EQ(Lines(), expected);
}

// A reference the INCLUDECHAR level does not follow stays when its
// character comes into the virtual font anyway, through a reference that
// is followed, later in the closure: the run keeps what a run on its
// resulting MAP TABLE (which maps that character itself) keeps.
TEST_F(CleaningPassTest, ARefusedReferenceStaysWhenItsCharacterIsAddedLater) {
  struct Case {
    IncludeCharMode mode;
    const char* program;
    const char* after;
  };
  const Case cases[] = {
      // KRNDATA: the LIG to B comes first; the KRN of C adds B.
      {IncludeCharMode::KrnData, "LABEL A; LIG B B; KRN C; STOP; LABEL C; KRN B; STOP",
       "LABEL A:Act; LIG B B:Act; KRN C:Act; STOP:Act; LABEL C:Act; KRN B:Act; STOP:Act"},
      // LIGDATA: the KRN to B comes first; the LIG of C adds B.
      {IncludeCharMode::LigData, "LABEL A; KRN B; LIG C C; STOP; LABEL C; LIG B B; STOP",
       "LABEL A:Act; KRN B:Act; LIG C C:Act; STOP:Act; LABEL C:Act; LIG B B:Act; STOP:Act"},
      // Nothing adds D: its KRN goes.
      {IncludeCharMode::LigData, "LABEL A; KRN D; LIG C C; STOP; LABEL C; KRN A; STOP",
       "LABEL A:Act; KRN D:Del; LIG C C:Act; STOP:Act; LABEL C:Act; KRN A:Act; STOP:Act"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    // The cases share the fixture, so the mappings and records of one have to be cleared before
    // the next; otherwise Program would append to the old list.
    ctx.model.Reset();
    ResetWorkFont(font);
    Define("ABCD");
    Map('A', 'A');
    Program(c.program);
    Run(c.mode);
    EXPECT_EQ(Dump(font.ligList), c.after);
  }
}

TEST_F(CleaningPassTest, LowerCodesAreServedInTheNextClosurePass) {
  // The closure walks the codes upwards: A is 65, Z is 90, 0 is 48 and 1 is 49. A asks for Z and
  // 0, and Z, reached in the same walk, asks for 1. The next walk starts from the bottom and meets
  // 0 before 1, which gives the expected order Z, 0, 1.
  Define("AZ01");
  Map('A', 'A');
  Program("LABEL A; LIG Z 0; STOP; LABEL Z; LIG 1 1; STOP; LABEL 0; KRN A; STOP");
  Run(IncludeCharMode::LigData);
  // Z (above A) is included in the pass that requested it; 0 and 1 (below
  // Z) only in the next one.
  const std::vector<std::string> expected = {
      "--- Character C Z from virtual font",
      "--- Character C 0 from virtual font",
      "--- Character C 1 from virtual font",
  };
  EXPECT_EQ(LinesStartingWith("--- Character"), expected);
  EXPECT_EQ(Included("AZ01"), "AZ01");
  EXPECT_EQ(Dump(font.ligList),
            "LABEL A:Act; LIG Z 0:Act; STOP:Act; LABEL Z:Act; LIG 1 1:Act; STOP:Act; "
            "LABEL 0:Act; KRN A:Act; STOP:Act");
}

TEST_F(CleaningPassTest, SharedProgramIsDecidedOnce) {
  Define("ABC");
  Map('A', 'A');
  Map('B', 'B');
  // Both labels lead into the same kern. It is decided when A is served, so C is announced once
  // and with A as the reason; serving B finds the record already decided.
  Program("LABEL A; LABEL B; KRN C; STOP");
  Run(IncludeCharMode::KrnData);
  EXPECT_EQ(Dump(font.ligList), "LABEL A:Act; LABEL B:Act; KRN C:Act; STOP:Act");
  EXPECT_EQ(Count("... Character C C in font D 0 will be added"), 1);
  EXPECT_EQ(Count("       for the character C A)"), 1);
}

TEST_F(CleaningPassTest, SkippedInstructionsAreNotDecided) {
  Define("ABCD");
  Map('A', 'A');
  Map('B', 'B');
  Map('D', 'D');
  // SKIP 1 passes over KRN C, and A's program goes on at KRN D. No program reaches the skipped
  // kern, so it stays idle, and C, which is not mapped, brings no message.
  Program("LABEL A; KRN B; SKIP 1; KRN C; STOP; KRN D; STOP");
  Run();
  EXPECT_EQ(Dump(font.ligList),
            "LABEL A:Act; KRN B:Act; SKIP 1:Idle; KRN C:Idle; STOP:Idle; KRN D:Act; STOP:Act");
  EXPECT_EQ(Count("... Character C C in font D 0 referenced in LIGTABLE"), 0);
}

TEST_F(CleaningPassTest, BoundaryProgramIsCopiedAndDecided) {
  Define("ABCD");
  Map('A', 'A');
  Program("LABELB; KRN A 1.5; SKIP 1; KRN B; LIG C D; STOP; LABEL A; KRN C; STOP");
  Run(IncludeCharMode::LigTable);
  // The copy is already resolved: SKIP 1 is carried out by leaving out KRN B, and neither SKIP nor
  // STOP is copied. The original records in the main list stay idle, so the program is not in
  // force twice.
  EXPECT_EQ(Dump(font.boundaryList), "KRN A:Act; LIG C D:Act");
  EXPECT_EQ(Dump(font.ligList),
            "LABELB:Idle; KRN A:Idle; SKIP 1:Idle; KRN B:Idle; LIG C D:Idle; STOP:Idle; "
            "LABEL A:Act; KRN C:Act; STOP:Act");
  // The boundary list has records of its own. A list that shared them with the main list would
  // change both through their state and next fields.
  EXPECT_NE(RecordAt(font.boundaryList, 0), RecordAt(font.ligList, 1));
  EXPECT_EQ(RecordAt(font.boundaryList, 0)->kern, 1.5L);
  // The tail has to be the last copied record and end the chain, or a later PushBack would go
  // wrong.
  EXPECT_EQ(font.boundaryList.tail, RecordAt(font.boundaryList, 1));
  EXPECT_EQ(font.boundaryList.tail->next, nullptr);
  // B is missing because its only reference was skipped. C and D come in through the boundary
  // program's ligature, which gives the two reports counted below.
  EXPECT_EQ(Included("ABCD"), "ACD");
  EXPECT_EQ(Count("       for the character BOUNDARYCHAR)"), 2);
}

TEST_F(CleaningPassTest, BoundaryProgramWithoutIncludeModeFollowsIncludedCharacters) {
  Define("ABCD");
  Map('A', 'A');
  Program("LABELB; KRN A; KRN B; LIG C D; STOP; LABEL A; KRN C; STOP");
  Run(IncludeCharMode::NoLigTable);
  // Kerns and ligatures of the boundary program whose characters are not in the virtual font go
  // idle here; they are not refused with a report, and they add nothing at this level.
  EXPECT_EQ(Dump(font.boundaryList), "KRN A:Act; KRN B:Idle; LIG C D:Idle");
  EXPECT_EQ(Included("ABCD"), "A");
}

TEST_F(CleaningPassTest, BoundaryLigatureDecidesItsInsertedCharacter) {
  Define("ABC");
  Map('A', 'A');
  Program("LABELB; LIG A B; LIG A C; STOP");
  ctx.model.settings.discardList.push_front(DiscardEntry{'C', 0});
  Run(IncludeCharMode::NoLigTable);
  // A is included, so both become active; the inserted B is refused, the
  // discarded C deletes its record silently.
  EXPECT_EQ(Dump(font.boundaryList), "LIG A B:Del; LIG A C:Del");
  EXPECT_EQ(Count("       for LABEL C A is absent in map table."), 1);
}

TEST_F(CleaningPassTest, ReferencesToAnUndefinedBoundaryCharacterAreBound) {
  Define("AB");
  Map('A', 'A');
  Map('B', 'B');
  // The font has no character 200, so the code stands for the boundary alone. As the following
  // character in a KRN or LIG it keeps its meaning and the record is bound. As the character a LIG
  // inserts it would need a glyph, so that record is deleted.
  font.boundaryChar = 200;
  ctx.model.work.options.newDiscard = true;
  Program("LABEL A; KRN #200; LIG #200 B; LIG A #200; STOP");
  Run();
  EXPECT_EQ(Dump(font.ligList),
            "LABEL A:Act; KRN #200:Bound; LIG #200 B:Bound; LIG A #200:Del; STOP:Act");
  // The message gives the code in octal: 200 is 3 * 64 + 1 * 8, which is 310.
  const std::vector<std::string> expected = {
      "...... Character O 310 in font D 0",
      "       is not defined. Corresponding KRN and LIG records are deleted.",
  };
  EXPECT_EQ(Lines(), expected);
  // The boundary code is not a discarded character of the font.
  int listed = 0;
  for (const DiscardEntry& e : ctx.model.settings.discardList) {
    EXPECT_NE(e.character, 200);
    if (e.font == 0) ++listed;
  }
  // All 256 codes except the two present characters A and B and the boundary code 200.
  EXPECT_EQ(listed, 253);
}

TEST_F(CleaningPassTest, BoundaryKernOnTheBoundaryProgramIsBound) {
  Define("A");
  font.boundaryChar = 'Z';
  Program("LABELB; KRN Z; KRN A; STOP");
  // A is present but not mapped; KRNDATA follows the kern of the boundary program and brings it
  // in, so that record is active. Z is absent from the font and is known only as the boundary.
  Run(IncludeCharMode::KrnData);
  EXPECT_EQ(Dump(font.boundaryList), "KRN Z:Bound; KRN A:Act");
}

TEST_F(CleaningPassTest, ReferencesToADiscardedBoundaryCharacterAreDeleted) {
  Define("A");
  Map('A', 'A');
  font.boundaryChar = 'Z';
  // Discarding outranks the boundary: without this entry the kern to Z would be bound, as in the
  // tests before, and with it the record is deleted.
  ctx.model.settings.discardList.push_front(DiscardEntry{'Z', 0});
  Program("LABEL A; KRN Z; KRN A; STOP");
  Run();
  EXPECT_EQ(Dump(font.ligList), "LABEL A:Act; KRN Z:Del; KRN A:Act; STOP:Act");
}

TEST_F(CleaningPassTest, RepeatedLabelsStayDeleted) {
  Define("ABC");
  Map('A', 'A');
  // The second LABEL A comes in marked as deleted, while the second LABELB gets its mark from the
  // pass. In both cases the first program counts. The kern to C belongs to the repeated label, so
  // it is not followed and C stays out even at the LIGTABLE level.
  Program("LABEL A; KRN B; STOP; LABEL A:Del; KRN C; STOP; LABELB; KRN A; STOP; LABELB; KRN B; "
          "STOP");
  Run(IncludeCharMode::LigTable);
  EXPECT_EQ(Dump(font.ligList),
            "LABEL A:Act; KRN B:Act; STOP:Act; LABEL A:Del; KRN C:Idle; STOP:Idle; "
            "LABELB:Idle; KRN A:Idle; STOP:Idle; LABELB:Del; KRN B:Idle; STOP:Idle");
  EXPECT_EQ(Dump(font.boundaryList), "KRN A:Act");
  EXPECT_EQ(Included("ABC"), "AB");
}

TEST_F(CleaningPassTest, DeletedMarksOfTheReadingChecksAreCleared) {
  Define("AB");
  Map('A', 'A');
  Map('B', 'B');
  // The marked label is the only one for A here, so it is no repetition. The pass decides each
  // record afresh, and since A and B are both mapped, all of them become active.
  Program("LABEL A:Del; KRN B:Del; STOP:Del");
  Run();
  EXPECT_EQ(Dump(font.ligList), "LABEL A:Act; KRN B:Act; STOP:Act");
}

TEST_F(CleaningPassTest, DiscardListAndNewDiscard) {
  Define("ABC");
  Map('A', 'A');
  Map('B', 'B');
  auto& list = ctx.model.settings.discardList;
  // This entry concerns font 1, so the C of font 0 is still free to be added. Being pushed first,
  // it also ends up at the back, where the test looks for it after the run.
  list.push_front(DiscardEntry{'C', 1});
  list.push_front(DiscardEntry{'B', 0});
  ctx.model.work.options.newDiscard = true;
  Program("LABEL A; KRN B; KRN C; STOP; LABEL B; KRN A; STOP");
  Run(IncludeCharMode::LigTable);

  // B is discarded, so the kern to it is deleted and so is its own label. The kern after that
  // label is left idle, since no label leads to it any more.
  EXPECT_EQ(Dump(font.ligList),
            "LABEL A:Act; KRN B:Del; KRN C:Act; STOP:Act; LABEL B:Del; KRN A:Idle; STOP:Idle");
  EXPECT_EQ(Included("ABC"), "AC");
  EXPECT_FALSE(font.chars['B'].present);
  EXPECT_EQ(ctx.model.chars['B'].glyph, GlyphSource::Discarded);
  EXPECT_EQ(Count("... Character C B in font D 0 is deleted"), 1);
  EXPECT_EQ(Count("               this character. Character C B is discarded."), 1);
  // Every undefined code and the discarded B, each once; font 1's entry kept.
  int font0 = 0, b = 0;
  for (const DiscardEntry& e : list) {
    if (e.font == 0) ++font0;
    if (e.font == 0 && e.character == 'B') ++b;
  }
  // A and C remain present, so 256 - 2 = 254 codes are listed for font 0: B and the 253 codes that
  // were never defined.
  EXPECT_EQ(font0, 254);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(list.back().font, 1);
  EXPECT_EQ(list.back().character, 'C');
}

TEST_F(CleaningPassTest, WithoutNewDiscardTheListIsUnchanged) {
  Define("AB");
  Map('A', 'A');
  ctx.model.settings.discardList.push_front(DiscardEntry{'B', 0});
  Run();
  // Discarding B in this run must not add a second entry, nor may the undefined codes be listed,
  // when NEWDISCARD is off.
  EXPECT_EQ(ctx.model.settings.discardList.size(), 1u);
}

TEST_F(CleaningPassTest, AddedCharacterTakesItsOwnCodeOrTheHighestFreeOne) {
  Define("ABC");
  Map('A', 'A');
  // Takes B's own code for another font, so the B of this font has to go elsewhere. The search
  // starts at the top, where 255 is marked as discarded and counts as taken, so B lands on 254,
  // which the message gives as octal 376. C finds its own code free.
  Map('B', 'x', 1);
  ctx.model.chars[255].glyph = GlyphSource::Discarded;
  ctx.model.slots[0].phantom = true;
  Program("LABEL A; KRN B; KRN C; STOP");
  Run(IncludeCharMode::KrnData);
  const VirtualChar& e254 = ctx.model.chars[254];
  EXPECT_EQ(e254.glyph, GlyphSource::Mapped);
  EXPECT_EQ(e254.map.character, 'B');
  EXPECT_EQ(e254.map.font, 0);
  EXPECT_TRUE(e254.map.characterGiven && e254.map.fontGiven && e254.phantom);
  EXPECT_EQ(ctx.model.chars['C'].map.character, 'C');
  EXPECT_EQ(ctx.model.chars['B'].map.font, 1);
  EXPECT_EQ(Count("--- Character O 376 from virtual font"), 1);
  EXPECT_EQ(Count("       is mapped into character C B in font D 0"), 1);
  // The mark that requests a character has to be gone once the character has its code.
  EXPECT_FALSE(font.chars['B'].mark);
}

// An added character never takes the output BOUNDARYCHAR code: there it
// would take on the kerns and ligatures that refer to the boundary, and
// lend the boundary its own (vptovf then finds ligature loops).
TEST_F(CleaningPassTest, AnAddedCharacterNeverTakesTheOutputBoundaryCode) {
  struct Case {
    uint8_t boundary;
    uint8_t added;     // the character asked for
    int expected;      // its output code, -1 for none
  };
  const Case cases[] = {
      {255, 'B', 254},  // B's own code is taken; 255 is the boundary
      {254, 'B', 255},
      {255, 255, 254},  // its own code is the boundary
      {'C', 'C', 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.boundary));
    testing::TestContext local;
    RunContext& lctx = local.ctx;
    WorkFont& w = lctx.model.work;
    lctx.model.settings.boundaryChar = c.boundary;
    w.chars['A'].present = w.chars[c.added].present = true;
    VirtualChar& a = lctx.model.chars['A'];
    a.glyph = GlyphSource::Mapped;
    a.map.character = 'A';
    // Blocks B's own code in each case. When B is the added character this forces the search from
    // the top, and for the others it changes nothing.
    lctx.model.chars['B'].glyph = GlyphSource::Discarded;
    // The number form can name any code, including 255, which has no letter to write.
    AddProgram(lctx, w.ligList, "LABEL A; KRN #" + std::to_string(c.added) + "; STOP");
    lctx.model.work.options.includeChar = IncludeCharMode::KrnData;
    lctx.model.slots[0].defined = true;
    CleaningPass(FontPassOf(lctx.report, lctx.model, 0));
    int code = -1;
    // A was mapped by hand and is left out, so the one remaining mapped code is where the added
    // character went.
    for (int v = 0; v < 256; ++v)
      if (v != 'A' && lctx.model.chars[v].glyph == GlyphSource::Mapped) code = v;
    EXPECT_EQ(code, c.expected);
  }
}

TEST_F(CleaningPassTest, TheBoundaryCodeAloneIsNoFreeCode) {
  Define("AB");
  for (VirtualChar& e : ctx.model.chars) e.glyph = GlyphSource::Discarded;
  // Leaves one unoccupied code, 255. The test does not set a boundary code, so the initial value
  // of the setting has to keep 255 from being given out; were it taken as free, B would land
  // there.
  ctx.model.chars[255].glyph = GlyphSource::Unknown;
  Map('A', 'A');
  Program("LABEL A; KRN B; STOP");
  Run(IncludeCharMode::KrnData);
  EXPECT_EQ(ctx.model.chars[255].glyph, GlyphSource::Unknown);
  EXPECT_EQ(Count("*** There are no free characters in virtual font"), 1);
  // B cannot be added, so its kern is deleted, and since it was the only one in A's program, the
  // label and the stop go idle.
  EXPECT_EQ(Dump(font.ligList), "LABEL A:Idle; KRN B:Del; STOP:Idle");
}

TEST_F(CleaningPassTest, NoFreeCharacterDiscardsTheReferencedCharacter) {
  Define("AB");
  // All codes count as occupied, and A then takes back one of them. That leaves no place for B.
  for (VirtualChar& e : ctx.model.chars) e.glyph = GlyphSource::Discarded;
  Map('A', 'A');
  Program("LABEL A; KRN B; STOP");
  Run(IncludeCharMode::KrnData);
  EXPECT_EQ(Dump(font.ligList), "LABEL A:Idle; KRN B:Del; STOP:Idle");
  EXPECT_EQ(Included("AB"), "A");
  // A character that finds no code is treated as discarded: it is no longer present in the font,
  // so later references to it would be deleted as well.
  EXPECT_FALSE(font.chars['B'].present);
  // The request is announced before a code is looked for, so "will be added" comes first even
  // though the addition then fails. Unlike a plain refusal, this sets the error flag.
  const std::vector<std::string> expected = {
      "... Character C B in font D 0 will be added",
      "       to virtual font (it is referenced in LIGTABLE specified",
      "       for the character C A)",
      "*** There are no free characters in virtual font",
      "       to add the character C B in font D 0",
      "... Character C B in font D 0 is deleted",
  };
  EXPECT_EQ(Lines(), expected);
  EXPECT_TRUE(ctx.state.errorFlag);
}

TEST_F(CleaningPassTest, NothingMappedLeavesTheFontOut) {
  Define("AB");
  Program("LABEL A; KRN B; STOP; LABEL B; LIG A A; STOP");
  Run();
  // Both characters refer to each other, but neither is in the virtual font, so no program is ever
  // started. The records are idle, not deleted, and nothing is reported.
  EXPECT_EQ(Dump(font.ligList), "LABEL A:Idle; KRN B:Idle; STOP:Idle; LABEL B:Idle; LIG A A:Idle; "
                                "STOP:Idle");
  EXPECT_EQ(Included("AB"), "");
  for (const FontChar& c : font.chars) EXPECT_EQ(c.work, TWork::NoWork);
  EXPECT_TRUE(Lines().empty());
}

// The pass tells the conversion pass when it left no record of the main
// list active (ligListIdle), so that the list is not walked again for
// nothing. A mark where a record is active would lose its program.
struct IdleMarkCase {
  const char* name;
  const char* program;
  std::vector<std::pair<uint8_t, uint8_t>> mapped;  // output code, source
  IncludeCharMode mode;
  bool idle;
};

TEST(CleaningPassIdleMark, SetExactlyWhenNoRecordOfTheMainListIsActive) {
  // With "boundary program only", the records in force are the copies in the boundary list, and
  // nothing brings in B with its own program, so the main list counts as idle. With "mapped, no
  // program", B is mapped but the only label belongs to A.
  const IdleMarkCase cases[] = {
      {"nothing mapped", "LABEL A; KRN B; STOP; LABEL B; LIG A A; STOP", {},
       IncludeCharMode::LigTable, true},
      {"mapped, no program", "LABEL A; KRN B; STOP", {{'B', 'B'}}, IncludeCharMode::LigTable,
       true},
      {"mapped with its program", "LABEL A; KRN B; STOP", {{'A', 'A'}},
       IncludeCharMode::NoLigTable, false},
      {"added through a program", "LABEL A; KRN B; STOP; LABEL B; KRN A; STOP", {{'A', 'A'}},
       IncludeCharMode::KrnData, false},
      {"boundary program only", "LABELB; KRN A; STOP; LABEL B; KRN A; STOP", {{'A', 'A'}},
       IncludeCharMode::LigTable, true},
      {"label after a dead start", "LABEL A; KRN C; SKIP 0; KRN B; STOP", {{'A', 'A'}},
       IncludeCharMode::NoLigTable, false},
      {"empty list", "", {{'A', 'A'}}, IncludeCharMode::LigTable, true},
  };
  for (const IdleMarkCase& c : cases) {
    testing::TestContext t;
    WorkFont& w = t.ctx.model.work;
    for (char ch : std::string("AB")) w.chars[static_cast<uint8_t>(ch)].present = true;
    AddProgram(t.ctx, w.ligList, c.program);
    for (auto [v, s] : c.mapped) testing::MapCode(t.ctx, v, s);
    w.options.includeChar = c.mode;
    t.ctx.model.slots[0].defined = true;
    CleaningPass(FontPassOf(t.ctx.report, t.ctx.model, 0));
    bool active = false;
    for (const LigRecord* r = w.ligList.head; r != nullptr; r = r->next)
      active = active || IsActiveState(r->state);
    EXPECT_EQ(w.ligListIdle, c.idle) << c.name << ": " << Dump(w.ligList);
    // The check against the records runs one way: a true mark forbids any active record, since its
    // program would be lost, while a false mark costs no more than a walk over the list.
    if (w.ligListIdle) {
      EXPECT_FALSE(active) << c.name << ": " << Dump(w.ligList);
    }
  }
}

TEST_F(CleaningPassTest, UndefinedReferencesAreDeletedSilently) {
  Define("A");
  Map('A', 'A');
  // B and C are not in the font at all. Even LIGTABLE, the level that follows both kinds of
  // reference, has nothing to add, so the records go without a message, unlike a reference to a
  // present character that is refused.
  Program("LABEL A; KRN B; LIG A C; KRN A; STOP");
  Run(IncludeCharMode::LigTable);
  EXPECT_EQ(Dump(font.ligList), "LABEL A:Act; KRN B:Del; LIG A C:Del; KRN A:Act; STOP:Act");
  EXPECT_TRUE(Lines().empty());
}

TEST_F(CleaningPassTest, LargeProgramsAreHandledInOnePass) {
  // Every character of the font has its own long program of kerns to
  // every code; the undefined codes delete their records through the
  // whole list.
  for (int c = 0; c < 200; ++c) Define(static_cast<uint8_t>(c));
  // Each character gets a label, 256 kerns and a stop, 258 records, so the list has 200 * 258 =
  // 51600. They are linked directly from the pool, without the text form the other tests use.
  for (int c = 0; c < 200; ++c) {
    LigRecord* label = ctx.model.ligPool.New();
    label->kind = TLig::Label;
    label->char1 = static_cast<uint8_t>(c);
    font.ligList.PushBack(label);
    for (int d = 0; d < 256; ++d) {
      LigRecord* k = ctx.model.ligPool.New();
      k->kind = TLig::Krn;
      k->char1 = static_cast<uint8_t>(d);
      font.ligList.PushBack(k);
    }
    LigRecord* stop = ctx.model.ligPool.New();
    stop->kind = TLig::Stop;
    font.ligList.PushBack(stop);
  }
  // Maps the codes 0 to 127 at once. The characters 128 to 199 are present but come in through the
  // kerns, so the closure has to work on the long programs as well.
  ctx.model.slots[0].autoMap = AutoMapMode::SevenToSeven;
  ctx.model.work.options.newDiscard = true;
  Run(IncludeCharMode::KrnData);
  int active = 0, deleted = 0;
  for (const LigRecord* r = font.ligList.head; r != nullptr; r = r->next) {
    if (r->kind != TLig::Krn) continue;
    if (r->state == LigState::Active) ++active;
    if (r->state == LigState::Deleted) ++deleted;
  }
  // Each of the 200 programs has 200 kerns to defined codes, 40000 in all, and 56 to the undefined
  // codes 200 to 255, 11200 in all. The first count holds only if each character has come into the
  // virtual font.
  EXPECT_EQ(active, 200 * 200);
  EXPECT_EQ(deleted, 200 * 56);
}

}  // namespace
}  // namespace glymix
