// A resulting MAP TABLE (SAVETABLE) read back by a later run gives the
// table that was written: units, fonts, characters, reserved codes,
// discards and the LIGTABLE.

#include <set>
#include <tuple>

#include "output/map_table_writer.h"
#include "unit/maptable_fixture.h"
#include "base/line_sink.h"

namespace glymix::testing {
namespace {

using Lines = std::vector<std::string>;

// Writes a MAP TABLE from a model that was itself read from a table, reads that text into a second
// context and compares the two models. The first test does this once with a table that touches
// many settings, then checks fonts, characters, discards and ligature records in turn. The second
// runs short OUTPUT lines through the same loop and also pins the exact lines written, since a
// writer and a reader that share a mistake would still agree with each other. In both, reading
// back needs a fresh TestContext, so that a value the writer left out cannot survive from the
// first run.
TEST_F(MapTableTest, SavedTableReadsBackWithoutErrors) {
  ReadTable(
      "(OUTPUT MIX (ALLCODE) (HEX))\n"
      "(OPTIONS (TRACE D 1) (INCLUDECHAR (LIGDATA)) (AUTOTFMCHAR D 1))\n"
      "(HEADER (DESIGNSIZE R 12) (DESIGNUNITS R 1000))\n"
      "(MAPFONT D 0 (FONTNAME cmr10) (FONTAT R 1.5) (CHECKSUM D 77) (FULL))\n"
      "(MAPFONT D 2 (FONTNAME cmti10) (TFMINPUT other) (NOLIGTABLE) (PHANTOM))\n"
      "(BCHAR C z)\n"
      "(LIGTABLE (LABEL C a) (KRN C b R 0.5) (SKIP D 1) (LIG C c C d) (STOP)\n"
      "  (LABEL BOUNDARYCHAR) (/LIG/> C a C e) (STOP))\n"
      "(CHARACTER C a (SELECTFONT D 2) (SETCHAR C b) (TFMCHAR C c) (CHARWD R 0.25)\n"
      "  (NEXTLARGER C n))\n"
      "(CHARACTER C v (DVI (FONT D 2) (SETCHAR C x) (MOVERIGHT R 0.5) (PUSH) (POP)\n"
      "  (SPECIAL hello)) (VARCHAR (TOP C t) (REP C r)) (NOTFMDATA))\n"
      "(CHARACTER C q (DISCARD))\n"
      "(DISCARDCHAR (FONT D 2) (RANGE C a C c) (FONT D 0) (CHAR D 200))\n"
      "(NOAUTOADDCHAR (RANGE D 128 D 130) (CHAR D 255))\n");
  // Every SETDVI warns, a first one too.
  const Lines setDvi{"*** Warning : SETDVI overwrites Character Status defined previously"};
  // Fatal, because further messages here would mean that the input table itself was not read as
  // intended, and the comparison below would then prove little.
  ASSERT_EQ(Messages(), setDvi);

  TestContext again;
  ReadBackSavedTable(again);
  std::vector<std::string> messages;
  // Lines that start with "<" or "File " are dropped, so that the comparison below sees only what
  // the second run complains about.
  for (const std::string& line : again.ConsoleLines())
    if (line.rfind("<", 0) != 0 && line.rfind("File ", 0) != 0) messages.push_back(line);
  // A saved table names every DISCARD code twice, as a CHARACTER with
  // DISCARD and in NOTAUTOADDCHAR: the second only warns.
  EXPECT_EQ(messages, (Lines{setDvi[0], "*** Warning : NOAUTOADDCHAR char H 71 was specified already",
                             "*** Warning : NOAUTOADDCHAR char H 80 was specified already",
                             "*** Warning : NOAUTOADDCHAR char H 81 was specified already",
                             "*** Warning : NOAUTOADDCHAR char H 82 was specified already",
                             "*** Warning : NOAUTOADDCHAR char H FF was specified already"}));
  // The six warnings expected above must not count as errors: a saved table has to be usable as it
  // stands.
  EXPECT_FALSE(again.ctx.state.errorFlag);

  const FontModel& a = ctx.model;
  const FontModel& b = again.ctx.model;
  // The values of a saved table are in the virtual font's units.
  EXPECT_EQ(b.settings.tbfUnits, 1000.0L);
  EXPECT_EQ(b.settings.tbfSize, 12.0L);
  // These settings are compared with literals, not with the first model, so a keyword that both
  // runs ignored would show up as a wrong value.
  EXPECT_EQ(b.settings.outputName, "MIX");
  EXPECT_EQ(b.settings.outputCharForm, OutputCharForm::AllCode);
  EXPECT_EQ(b.settings.outputNumberForm, OutputNumberForm::Hexadecimal);
  EXPECT_EQ(b.settings.options.trace, 1);
  EXPECT_EQ(b.settings.options.includeChar, IncludeCharMode::LigData);
  EXPECT_EQ(b.settings.options.autoTfmMode, AutoTfmMode::AutoTfmChar);
  EXPECT_EQ(b.settings.options.autoTfmFont, 1);
  EXPECT_EQ(b.settings.boundaryChar, 'z');

  // The table defines fonts 0 and 2 only. The gap is deliberate: slot 1 must come back undefined,
  // which shows that fonts keep their numbers and are not packed together.
  for (int n : {0, 2}) {
    const FontSlot& x = a.slots[static_cast<std::size_t>(n)];
    const FontSlot& y = b.slots[static_cast<std::size_t>(n)];
    EXPECT_TRUE(y.defined) << n;
    EXPECT_EQ(y.fontName, x.fontName);
    EXPECT_EQ(y.tfmInput, x.tfmInput);
    EXPECT_EQ(y.fontAt, x.fontAt);
    EXPECT_EQ(y.checksum, x.checksum);
    EXPECT_EQ(y.checksumGiven, x.checksumGiven);
    EXPECT_EQ(y.autoMap, x.autoMap);
    EXPECT_EQ(y.phantom, x.phantom);
    EXPECT_EQ(y.ligTable, x.ligTable);
  }
  EXPECT_FALSE(b.slots[1].defined);

  // All 256 codes are visited, so a character that appears only after reading back is caught by
  // its glyph source, as is one that got lost.
  for (int c = 0; c < 256; ++c) {
    const VirtualChar& x = a.chars[static_cast<std::size_t>(c)];
    const VirtualChar& y = b.chars[static_cast<std::size_t>(c)];
    EXPECT_EQ(y.glyph, x.glyph) << c;
    // For the other glyph sources only the source itself has to agree; their remaining fields are
    // not compared.
    if (x.glyph != GlyphSource::Mapped && x.glyph != GlyphSource::DviProgram) continue;
    EXPECT_EQ(y.map.character, x.map.character) << c;
    EXPECT_EQ(y.map.font, x.map.font) << c;
    EXPECT_EQ(y.tfm.data, x.tfm.data) << c;
    EXPECT_EQ(y.tfm.given, x.tfm.given) << c;
    EXPECT_EQ(y.given.charWd, x.given.charWd) << c;
    EXPECT_EQ(y.charWd, x.charWd) << c;
    EXPECT_EQ(y.largerKind, x.largerKind) << c;
    EXPECT_EQ(y.nextLarger, x.nextLarger) << c;
    EXPECT_EQ(y.varTop, x.varTop) << c;
    EXPECT_EQ(y.varRep, x.varRep) << c;
    // Fatal, since the loop below indexes both lists by the size of the first.
    ASSERT_EQ(y.dviList.size(), x.dviList.size()) << c;
    for (std::size_t i = 0; i < x.dviList.size(); ++i) {
      EXPECT_EQ(y.dviList[i].kind, x.dviList[i].kind) << c << " " << i;
      EXPECT_EQ(y.dviList[i].value1, x.dviList[i].value1);
      EXPECT_EQ(y.dviList[i].character, x.dviList[i].character);
    }
  }
  // The loop above only shows that both models agree. This literal shows that TFMCHAR C c was
  // taken up at all, although the same character has SETCHAR C b.
  EXPECT_EQ(b.chars['a'].tfm.character, 'c');

  // Collects the entries as a set, so their order may change in the saved table. A set also hides
  // duplicates, which is why the size is checked separately: codes a to c in font 2 and code 200
  // in font 0 make 4.
  auto pairs = [](const RunSettings& s) {
    std::set<std::pair<int, int>> out;
    for (const DiscardEntry& e : s.discardList) out.emplace(e.character, e.font);
    return out;
  };
  EXPECT_EQ(pairs(b.settings), pairs(a.settings));
  EXPECT_EQ(b.settings.discardList.size(), 4u);

  const auto x = Records(a.settings.ownLigTable);
  const auto y = Records(b.settings.ownLigTable);
  // A SKIP or STOP that was lost or added would shift the later records, so unequal lengths end
  // the test before records are paired by index.
  ASSERT_EQ(y.size(), x.size());
  for (std::size_t i = 0; i < x.size(); ++i) {
    EXPECT_EQ(y[i]->kind, x[i]->kind) << i;
    EXPECT_EQ(y[i]->char1, x[i]->char1) << i;
    EXPECT_EQ(y[i]->char2, x[i]->char2) << i;
    EXPECT_EQ(y[i]->kern, x[i]->kern) << i;
  }
}

// The saved table asks for the further files the run asked for, in its
// OUTPUT, and a later run that reads it asks for the same.
TEST_F(MapTableTest, SavedTableAsksForTheSameFurtherFiles) {
  // The expected lines follow the writer's fixed order, not the order given: PROOF, DEC, VF comes
  // out as DECIMAL, VF, PROOF, and the FD parts as ENCODING, FAMILY, SERIES, SHAPE. Number and
  // character forms that were not given are written out as ALPHANUM and OCTAL.
  const struct {
    const char* output;
    Lines lines;
  } cases[] = {
      {"(OUTPUT X)", {"     (OUTPUT X", "        (ALPHANUM)", "        (OCTAL)", "     )"}},
      {"(OUTPUT X (VF))",
       {"     (OUTPUT X", "        (ALPHANUM)", "        (OCTAL)", "        (VF)", "     )"}},
      {"(OUTPUT X (PROOF))",
       {"     (OUTPUT X", "        (ALPHANUM)", "        (OCTAL)", "        (PROOF)", "     )"}},
      {"(OUTPUT X (FD))",
       {"     (OUTPUT X", "        (ALPHANUM)", "        (OCTAL)", "        (FD)", "     )"}},
      {"(OUTPUT X (FD (SHAPE it) (ENCODING T1) (FAMILY glyr) (SERIES bx)))",
       {"     (OUTPUT X", "        (ALPHANUM)", "        (OCTAL)",
        "        (FD (ENCODING T1) (FAMILY glyr) (SERIES bx) (SHAPE it))", "     )"}},
      {"(OUTPUT X (PROOF) (DEC) (VF))",
       {"     (OUTPUT X", "        (ALPHANUM)", "        (DECIMAL)", "        (VF)", "        (PROOF)",
        "     )"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.output);
    // A new context for each case keeps a VF, PROOF or FD request from carrying over into the next
    // one.
    TestContext first;
    first.ctx.state.inScript = true;
    dir.Write("A.TBF", std::string(c.output) + "\n");
    ReadMapTable(first.ctx.script, first.ctx.model, "A");
    MemoryLineSink sink;
    WriteMapTable(first.ctx.model, first.ctx.script.variables, {"A", first.ctx.Now()}, sink);
    const auto begin = std::find(sink.lines.begin(), sink.lines.end(), "     (OUTPUT X");
    ASSERT_NE(begin, sink.lines.end());
    // The search starts at the OUTPUT line, so it finds the parenthesis that closes this list and
    // not an earlier one. The range then takes in that closing line through end + 1.
    const auto end = std::find(begin, sink.lines.end(), "     )");
    ASSERT_NE(end, sink.lines.end());
    EXPECT_EQ(Lines(begin, end + 1), c.lines);

    // The sink holds lines without their ends, so they are joined with CR LF to make a file that
    // can be read back.
    std::string text;
    for (const std::string& line : sink.lines) text += line + "\r\n";
    dir.Write("BACK.TBF", text);
    TestContext again;
    again.ctx.state.inScript = true;
    ReadMapTable(again.ctx.script, again.ctx.model, "BACK");
    EXPECT_FALSE(again.ctx.state.errorFlag);
    EXPECT_EQ(again.ctx.model.settings.writeVf, first.ctx.model.settings.writeVf);
    EXPECT_EQ(again.ctx.model.settings.writeProof, first.ctx.model.settings.writeProof);
    const FdRequest& fd = again.ctx.model.settings.fd;
    const FdRequest& given = first.ctx.model.settings.fd;
    // The tuples compare all five parts at once. An FD without parts must stay a bare request, and
    // a missing FD must stay unwanted.
    EXPECT_EQ(std::tie(fd.wanted, fd.encoding, fd.family, fd.series, fd.shape),
              std::tie(given.wanted, given.encoding, given.family, given.series, given.shape));
  }
}

}  // namespace
}  // namespace glymix::testing
