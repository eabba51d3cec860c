// A TFM file gives the work font what tftopl's property list of it gives
// through the property-list loader. tftopl judges: random plausible TFM
// files (seeded; the seed is printed on failure) go through tftopl and
// through the TFM path, and whatever tftopl calls bad the TFM reader
// refuses. Also the search that decides how a font file is read.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "driver/run_context.h"
#include "driver/run_sequence.h"
#include "fontformat/tfm_reader.h"
#include "maptable/font_file_search.h"
#include "unit/maptable_fixture.h"
#include "unit/tfm_builder.h"

namespace glymix::testing {
namespace {

// Checks the TFM path against an outside judge and against small fixed fonts. RandomTfm turns a
// seed into a font, which is written as F.tfm and converted by tftopl to P.PL; both files are then
// loaded into the same work font, one after the other, and their Loaded snapshots compared. The
// snapshots are copies because the second load overwrites what the first one left. The remaining
// tests pin the file search, the messages and the error flags, up to a whole run with damaged
// files. File names are relative, so the files meet in the current directory.
bool HaveTftopl() { return std::system("command -v tftopl >/dev/null 2>&1") == 0; }

void WriteBytes(const std::string& name, const std::vector<uint8_t>& bytes) {
  std::ofstream out(name, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadText(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A random TFM font that is mostly good: characters, dimension tables,
// a lig/kern program with labels, skips, stops, long-distance starts,
// boundary characters and steps no program reaches, kerns, NEXTLARGER
// chains, extensible recipes, parameters. One font in three is damaged
// here and there: a reference that goes wrong, a step that skips too
// far, a value out of range. Ligature loops come by chance.
class RandomTfm {
 public:
  // The first draw decides whether the font is damaged, and the later ones follow from the same
  // engine. Adding, removing or moving a draw therefore changes the fonts that the seeds stand
  // for, and with them the counts of refused and compared fonts.
  explicit RandomTfm(uint32_t seed) : rng_(seed) { damaged_ = Pick(3) == 0; }

  // The order of the steps matters. Dimension tables come first because character infos pick
  // indexes within their sizes, existing_ must be filled before Code() is used for steps and
  // recipes, and Tags() runs last because it points into the finished program and recipe list.
  TfmBuilder Make() {
    TfmBuilder b;
    Header(b);
    b.bc = Pick(60);
    // The last code may be one less than the first, which is how a TFM states a font without
    // characters: bc 10 and a draw of 0 give ec 9, and the loop below does not run.
    b.ec = std::min(255, b.bc + Pick(60) - 1);
    b.widths = Table(1 + Pick(12));
    // Height and depth indexes have four bits in a TFM character info, so these tables may hold at
    // most 16 entries.
    b.heights = Table(1 + Pick(16));
    b.depths = Table(1 + Pick(16));
    b.italics = Table(1 + Pick(20));
    for (int c = b.bc; c <= b.ec; ++c) {
      // Width index 0 marks a character that does not exist. Existing ones thus need an index of
      // at least 1, which a width table with only its zero entry cannot offer.
      const bool exists = b.widths.size() > 1 && Pick(100) < 85;
      b.charInfo.push_back(TfmBuilder::Info(
          exists ? 1 + Pick(static_cast<int>(b.widths.size()) - 1) : 0,
          Pick(static_cast<int>(b.heights.size())), Pick(static_cast<int>(b.depths.size())),
          Pick(static_cast<int>(b.italics.size())), 0, 0));
      if (exists) existing_.push_back(c);
    }
    b.kerns = Table(Pick(8));
    // Table() makes entry 0 zero, as the four dimension tables require. Kerns have no such rule,
    // so their first entry gets an ordinary value.
    if (!b.kerns.empty()) b.kerns[0] = Dimension();
    LigKern(b);
    b.recipes.clear();
    for (int r = existing_.empty() ? 0 : Pick(4); r > 0; --r)
      b.recipes.push_back(TfmBuilder::Word(Maybe(), Maybe(), Maybe(), Code()));
    Tags(b);
    const int np = Pick(25);
    // The first parameter is the slant, a pure number that may go beyond the limit of 16 set for
    // other dimensions. It is drawn between -1024 and 1024, that is 2^30 units of 2^-20 either
    // way.
    for (int i = 0; i < np; ++i)
      b.params.push_back(i == 0 ? static_cast<int32_t>(rng_() % (1u << 31)) - (1 << 30) : Dimension());
    return b;
  }

 private:
  // Gives 0 to n - 1, and 0 without a draw when n is not positive, so callers may pass the size of
  // an empty table.
  int Pick(int n) { return n <= 0 ? 0 : static_cast<int>(rng_() % static_cast<uint32_t>(n)); }
  // In a damaged font, true once in n times.
  bool Slip(int n) { return damaged_ && Pick(n) == 0; }
  // Within what a TFM allows, unless it slips.
  int32_t Dimension() {
    // Values count in units of 2^-20, so this is 17.0, outside the range a TFM allows. The
    // ordinary draw below runs from -16.0 up to just under 16.0.
    if (Slip(40)) return 17 << 20;
    return static_cast<int32_t>(rng_() % (32u << 20)) - (16 << 20);
  }
  std::vector<int32_t> Table(int n) {
    std::vector<int32_t> t;
    for (int i = 0; i < n; ++i) t.push_back(i == 0 ? 0 : Dimension());
    return t;
  }
  // A character of the font, or now and then any code.
  int Code() {
    // Without any existing character there is nothing to choose from, so any code will do, even in
    // an undamaged font.
    if (existing_.empty() || Slip(25)) return Pick(256);
    return existing_[static_cast<std::size_t>(Pick(static_cast<int>(existing_.size())))];
  }
  // Zero in the top, middle or bottom place of a recipe means that the part is absent; the
  // repeated part has no such value and uses Code() directly.
  int Maybe() { return Pick(2) ? Code() : 0; }

  void Header(TfmBuilder& b) {
    static const char* const kSchemes[] = {"TeX text", "TeX math symbols", "TeX math extension",
                                           "UNSPECIFIED", "ascii", "  two  blanks ", ""};
    static const char* const kFamilies[] = {"cmr", "Lucida Sans", "", "X"};
    // The checksum may be any word. The design size is made of a whole part of 1 to 40 and a
    // random fraction, so it stays at or above 1.0.
    b.header = {static_cast<uint32_t>(rng_()),
                static_cast<uint32_t>(((1 + Pick(40)) << 20) | Pick(1 << 20))};
    static const int kLh[] = {2, 12, 17, 18, 20};
    const int lh = kLh[Pick(5)];
    // A header of two words ends after the design size and has no room for names.
    if (lh < 12) return;
    // Two thirds of the faces are below 18, which property lists write as three-letter codes such
    // as MRR; the others are written as numbers, so both forms get tried.
    b.SetNames(kSchemes[Pick(7)], kFamilies[Pick(4)], Pick(3) ? Pick(18) : Pick(256), Pick(2) != 0);
    // Cuts or extends the header to the chosen length. 12 words end after the coding scheme and 17
    // after the family, so the later fields are missing; 20 adds words after the face, filled with
    // one random value.
    b.header.resize(static_cast<std::size_t>(lh), static_cast<uint32_t>(rng_()));
  }

  void LigKern(TfmBuilder& b) {
    // These are the eight ligature codes a TFM defines. The slip further down gives 4 or 8
    // instead, which are not among them.
    static const int kOps[] = {0, 1, 2, 3, 5, 6, 7, 11};
    const int nl = Pick(3) == 0 || existing_.empty() ? 0 : 1 + Pick(40);
    const int nk = static_cast<int>(b.kerns.size());
    for (int i = 0; i < nl; ++i) {
      const int r = Pick(10);
      // Half of the steps go straight on, a fifth skip 0 to 3 steps, a fifth stop with 128, and a
      // tenth are stops above 128 that carry an address. 255 is left out here because it has its
      // own meaning in the first and last step.
      int skip = r < 5 ? 0 : r < 7 ? Pick(4) : r < 9 ? 128 : 129 + Pick(126);
      // A step goes on at i + skip + 1, which must lie inside the program. With nl 5, step 3 and
      // skip 1 would lead to 5, so the step becomes a stop. In a damaged font one such step in
      // three is left as it is.
      if (skip < 128 && i + skip + 1 >= nl && !Slip(3)) skip = 128;
      if (skip > 128) {  // a stop whose address is a long-distance start
        // The address is split into op byte and remainder as 256 * op + remainder. At most 40
        // steps exist, so the high byte is 0 unless the address slips: 300 is stored as 1 and 44.
        const int address = Pick(nl + (Slip(10) ? 300 : 0));
        b.ligKern.push_back(TfmBuilder::Step(skip, Code(), address >> 8, address & 255));
      } else if (nk > 0 && Pick(2)) {
        // An op byte of 128 or more marks a kern, whose index is 256 * (op - 128) + remainder. A
        // slip may give an index up to two past the last kern.
        const int k = Pick(nk + (Slip(20) ? 3 : 0));
        b.ligKern.push_back(TfmBuilder::Step(skip, Code(), 128 + (k >> 8), k & 255));
      } else {
        const int op = Slip(30) ? 4 + 4 * Pick(2) : kOps[Pick(8)];
        b.ligKern.push_back(TfmBuilder::Step(skip, Code(), op, Code()));
      }
    }
    // Skip byte 255 in the first step names the boundary character in its second byte. This
    // replaces a step already made, and a character whose program starts at step 0 is sent on to
    // the address in the other two bytes.
    if (nl > 0 && Pick(4) == 0) b.ligKern.front() = TfmBuilder::Step(255, Code(), Pick(2), Pick(256));
    // Skip byte 255 in the last step gives the address of the boundary character's own program. At
    // least two steps are needed, so that this does not overwrite the first step set above.
    if (nl > 1 && Pick(4) == 0) {
      const int address = Pick(nl + (Slip(5) ? 5 : 0));
      b.ligKern.back() = TfmBuilder::Step(255, Pick(256), address >> 8, address & 255);
    }
  }

  void Tags(TfmBuilder& b) {
    const int nl = static_cast<int>(b.ligKern.size());
    const int ne = static_cast<int>(b.recipes.size());
    for (int c = b.bc; c <= b.ec; ++c) {
      uint32_t& info = b.charInfo[static_cast<std::size_t>(c - b.bc)];
      const int r = Pick(10);
      int tag = 0, rem = 0;
      // Without a program, one tag in ten still says 1 with remainder 0 and so refers to a step
      // that is not there, even in an undamaged font.
      if (r < 3 && (nl > 0 || Pick(10) == 0)) {
        tag = 1;
        rem = std::min(255, Pick(nl + (Slip(20) ? 2 : 0)));
      } else if (r == 3) {
        // Mostly a larger character of the font, so that chains end.
        std::vector<int> larger;
        for (int d : existing_)
          if (d > c) larger.push_back(d);
        // Chains only climb to higher codes, so they cannot loop. The list is in ascending order,
        // and the choice falls on one of its first four, which leaves room for longer chains.
        if (!larger.empty() && !Slip(4)) {
          tag = 2;
          rem = larger[static_cast<std::size_t>(
              Pick(static_cast<int>(std::min<std::size_t>(larger.size(), 4))))];
        } else if (damaged_) {
          // Any code may follow here, also a smaller one or the character itself, so a chain can
          // close into a loop.
          tag = 2;
          rem = Code();
        }
      } else if (r == 4 && ne > 0) {
        tag = 3;
        rem = Pick(ne + (Slip(10) ? 1 : 0));
      }
      // The low ten bits hold the tag in bits 8 and 9 and the remainder below them. The mask keeps
      // the width, height, depth and italic indexes set in Make().
      info = (info & ~0x3FFu) | (static_cast<uint32_t>(tag) << 8) | static_cast<uint32_t>(rem);
    }
  }

  std::mt19937 rng_;
  bool damaged_ = false;
  // Codes that exist, in ascending order, which Tags() relies on. Make() adds to the list without
  // clearing it, so one generator object serves for one font.
  std::vector<int> existing_;
};

// What a load leaves in the work font, to compare two loads.
struct Loaded {
  HeaderTriple header;
  std::optional<uint8_t> boundaryChar;
  std::vector<FontChar> chars;
  std::vector<LigRecord> records;
  std::array<bool, 257> labels{};
  // Set by LoadHeaderData only; after LoadFontData it keeps its default.
  bool fontDimenGiven = false;
  std::vector<std::string> messages;
};

// The fatal check on the sizes leaves this helper only, not the test that called it; the caller
// goes on to its next comparison.
void ExpectSameChars(const std::vector<FontChar>& a, const std::vector<FontChar>& b) {
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t c = 0; c < a.size(); ++c) {
    SCOPED_TRACE("character " + std::to_string(c));
    EXPECT_EQ(a[c].present, b[c].present);
    EXPECT_EQ(a[c].charWd, b[c].charWd);
    EXPECT_EQ(a[c].charHt, b[c].charHt);
    EXPECT_EQ(a[c].charDp, b[c].charDp);
    EXPECT_EQ(a[c].charIc, b[c].charIc);
    EXPECT_EQ(a[c].largerKind, b[c].largerKind);
    EXPECT_EQ(a[c].nextLarger, b[c].nextLarger);
    EXPECT_EQ(a[c].varTop, b[c].varTop);
    EXPECT_EQ(a[c].varMid, b[c].varMid);
    EXPECT_EQ(a[c].varBot, b[c].varBot);
    EXPECT_EQ(a[c].varRep, b[c].varRep);
  }
}

void ExpectSameHeader(const HeaderTriple& a, const HeaderTriple& b) {
  EXPECT_EQ(a.data.checksum, b.data.checksum);
  EXPECT_EQ(a.data.family, b.data.family);
  EXPECT_EQ(a.data.face, b.data.face);
  EXPECT_EQ(a.data.codingScheme, b.data.codingScheme);
  EXPECT_EQ(a.data.designSize, b.data.designSize);
  EXPECT_EQ(a.data.designUnits, b.data.designUnits);
  EXPECT_EQ(a.fontDimen.value, b.fontDimen.value);
  EXPECT_EQ(a.given, b.given);
}

class TfmFontLoaderTest : public MapTableTest {
 protected:
  // The argument is the number of messages before a load, so the result holds what that load
  // added. Notes are left out because the TFM path uses them for matters of the binary file, such
  // as unread bytes at its end, that a property list cannot show.
  std::vector<std::string> MessagesSince(std::size_t from) const {
    std::vector<std::string> all = Messages(), out;
    for (std::size_t i = from; i < all.size(); ++i)
      if (all[i].rfind("Note : ", 0) != 0) out.push_back(all[i]);
    return out;
  }

  Loaded LoadFontData(const std::string& name) {
    const std::size_t mark = Messages().size();
    LoadFontNamed(name);
    Loaded l;
    const WorkFont& w = ctx.model.work;
    l.header = w.header;
    l.boundaryChar = w.boundaryChar;
    l.chars.assign(w.chars.begin(), w.chars.end());
    // Records() gives pointers into the work font's list, so the records are copied out before
    // another load changes that list.
    for (const LigRecord* r : Records(w.ligList)) l.records.push_back(*r);
    l.labels = w.labels;
    l.messages = MessagesSince(mark);
    return l;
  }

  Loaded LoadHeaderData(const std::string& name) {
    const std::size_t mark = Messages().size();
    ctx.model.work.header.Reset();
    // A flag left set by the property-list load would otherwise still be set after the TFM load
    // and hide a difference between them.
    Settings().fontDimenGiven = false;
    ctx.state.inScript = true;
    ReadHeaderData(ctx.script, ctx.model, name, ctx.model.work.header);
    ctx.state.inScript = false;
    Loaded l;
    l.header = ctx.model.work.header;
    l.fontDimenGiven = Settings().fontDimenGiven;
    l.messages = MessagesSince(mark);
    return l;
  }
};

void ExpectSameRecords(const std::vector<LigRecord>& a, const std::vector<LigRecord>& b) {
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    SCOPED_TRACE("record " + std::to_string(i + 1));
    EXPECT_EQ(a[i].kind, b[i].kind);
    EXPECT_EQ(a[i].char1, b[i].char1);
    EXPECT_EQ(a[i].char2, b[i].char2);
    EXPECT_EQ(a[i].kern, b[i].kern);
    EXPECT_EQ(a[i].state, b[i].state);
  }
}

TEST_F(TfmFontLoaderTest, RandomFontsLoadAsTftoplsPropertyListsDo) {
  if (!HaveTftopl()) GTEST_SKIP() << "tftopl is not installed";
  constexpr uint32_t kFirstSeed = 1000;
  constexpr int kFonts = 300;
  int refused = 0, compared = 0;
  for (uint32_t seed = kFirstSeed; seed < kFirstSeed + kFonts; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    // Empties the console before the next font, so that messages do not pile up over 300 seeds.
    t.console.str("");
    RandomTfm gen(seed);
    const TfmBuilder b = gen.Make();
    const std::vector<uint8_t> bytes = b.Bytes();
    WriteBytes("F.tfm", bytes);
    // If tftopl stops without writing, the property list of the previous seed must not be taken
    // for its answer.
    std::remove("P.PL");
    const int status = std::system("tftopl F.tfm P.PL >tftopl.out 2>&1");
    const std::string pl = ReadText("P.PL");
    const std::string said = ReadText("tftopl.out");
    // What tftopl does not take as it is: it mends the file or stops.
    const bool bad = status != 0 || pl.find("THE TFM FILE WAS BAD") != std::string::npos ||
                     said.find("nonstandard code") != std::string::npos;
    if (bad) {
      ++refused;
      EXPECT_THROW(tfm::ReadTfm(bytes), tfm::TfmError) << "tftopl said:\n" << said;
      continue;
    }
    // Together with the refusal above this checks both directions: what tftopl takes must be
    // readable here too. It is fatal because the loads below would have nothing to compare.
    ASSERT_NO_THROW(tfm::ReadTfm(bytes)) << "tftopl said:\n" << said;
    ++compared;
    // Some header values set by the MAP TABLE, the same for both loads.
    HeaderGiven& tableGiven = Settings().header.given;
    tableGiven = HeaderGiven{};
    // True when the seed is divisible by 2 + k, which varies the mix of preset values from seed to
    // seed. Seed 1000 is divisible by 4 and 5 but not by 3, 6 or 7, so it presets face and coding
    // scheme, but not family, design size or design units.
    auto pick = [&](int k) { return seed % (2 + k) == 0; };
    tableGiven.family = pick(1);
    tableGiven.face = pick(2);
    tableGiven.codingScheme = pick(3);
    tableGiven.designSize = pick(4);
    tableGiven.designUnits = pick(5);
    for (int k = 1; k <= kFontDimenCount; ++k) tableGiven.fontDimen[k] = pick(6 + k);

    const Loaded fromPl = LoadFontData("P");
    const Loaded fromTfm = LoadFontData("F.tfm");
    ExpectSameHeader(fromPl.header, fromTfm.header);
    EXPECT_EQ(fromPl.boundaryChar, fromTfm.boundaryChar);
    ExpectSameChars(fromPl.chars, fromTfm.chars);
    ExpectSameRecords(fromPl.records, fromTfm.records);
    EXPECT_EQ(fromPl.labels, fromTfm.labels);
    EXPECT_EQ(fromPl.messages, fromTfm.messages);

    const Loaded headerPl = LoadHeaderData("P");
    const Loaded headerTfm = LoadHeaderData("F.tfm");
    ExpectSameHeader(headerPl.header, headerTfm.header);
    EXPECT_EQ(headerPl.fontDimenGiven, headerTfm.fontDimenGiven);
    EXPECT_EQ(headerPl.messages, headerTfm.messages);
    // Stops at the first seed that fails, since the helpers above report many fields and further
    // seeds would bury the first difference.
    if (HasFailure()) break;
  }
  // The generator must reach both sides.
  EXPECT_GT(refused, kFonts / 10);
  // Of the 300 fonts, more than 30 must be refused and more than 100 compared. A change to the
  // generator that made nearly all fonts good, or nearly all bad, would otherwise pass unnoticed.
  EXPECT_GT(compared, kFonts / 3);
}

using Lines = std::vector<std::string>;

// Gives the path without its line end, or an empty string when the file is not found or the
// program is not there. Callers take the empty string as a sign to leave out the cases that need a
// TeX installation.
std::string Kpsewhich(const std::string& name) {
  FILE* p = ::popen(("kpsewhich " + name + " 2>/dev/null").c_str(), "r");
  std::string out;
  if (!p) return out;
  char buf[512];
  while (std::fgets(buf, sizeof buf, p)) out += buf;
  ::pclose(p);
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

// Where each name leads: the present search first, then TeX's.
TEST_F(TfmFontLoaderTest, FindsFontFilesByThePresentSearchThenTexs) {
  const std::string texCmr10 = Kpsewhich("cmr10.tfm");
  const std::vector<uint8_t> tfmBytes = SmallFont().Bytes();
  dir.Write("local.pl", "(FAMILY LOCAL)\n");
  // Has the same base name as a font that TeX's search can find, to show that the local file takes
  // precedence.
  dir.Write("cmr10.pl", "(FAMILY LOCAL)\n");
  WriteBytes("small.tfm", tfmBytes);
  WriteBytes("binary.pl", tfmBytes);   // the extension decides
  WriteBytes("small.dat", tfmBytes);   // no known extension: the bytes decide
  dir.Write("text.dat", "(FAMILY TEXT)\n");
  struct Case {
    const char* name;
    FontFileFormat format;
    std::string path;  // "" for Missing
  };
  std::vector<Case> cases = {
      {"local", FontFileFormat::PropertyList, "local.pl"},
      {"LOCAL", FontFileFormat::PropertyList, "local.pl"},  // case-blind, named as on disk
      {"cmr10", FontFileFormat::PropertyList, "cmr10.pl"},  // the present search wins
      {"small.tfm", FontFileFormat::Tfm, "small.tfm"},
      {"SMALL.TFM", FontFileFormat::Tfm, "small.tfm"},
      {"binary.pl", FontFileFormat::PropertyList, "binary.pl"},
      {"small.dat", FontFileFormat::Tfm, "small.dat"},
      {"text.dat", FontFileFormat::PropertyList, "text.dat"},
      {"nosuchfont", FontFileFormat::Missing, ""},
      {"$HOME/cmr10", FontFileFormat::Missing, ""},
  };
  // Uses cmti10 because cmr10 is hidden by the local property list written above.
  if (!texCmr10.empty()) {
    cases.push_back({"cmti10", FontFileFormat::Tfm, Kpsewhich("cmti10.tfm")});
    cases.push_back({"cmti10.tfm", FontFileFormat::Tfm, Kpsewhich("cmti10.tfm")});
    cases.push_back({"cmti10.pl", FontFileFormat::Missing, ""});  // looked up as a PL only
    cases.push_back({"CMTI10", FontFileFormat::Missing, ""});     // TeX's search keeps the case
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const FoundFontFile found = FindFontFile(ctx.script, c.name);
    EXPECT_EQ(found.format, c.format);
    EXPECT_EQ(found.path, c.path);
  }
}

TEST_F(TfmFontLoaderTest, AMissingFontFileIsASevereError) {
  const FoundFontFile found = OpenFontFile(ctx.script, "nosuchfont", "FONT data");
  EXPECT_EQ(found.format, FontFileFormat::Missing);
  EXPECT_EQ(Messages().front(), "*** Unable to open file : nosuchfont");
  EXPECT_EQ(Messages().at(1), "    Looked for nosuchfont.pl in the current directory");
  EXPECT_TRUE(ctx.state.severeError);
}

TEST_F(TfmFontLoaderTest, ATfmFileIsLoggedAndRead) {
  std::vector<uint8_t> bytes = SmallFont().Bytes();
  // Adds two words beyond the length the file states. The font must still load, with a note and
  // without an error.
  bytes.insert(bytes.end(), 8, 0);
  WriteBytes("small.tfm", bytes);
  LoadFontNamed("small.tfm");
  EXPECT_EQ(t.ConsoleLines(),
            (Lines{"File small.tfm is used to load FONT data",
                   "Note : small.tfm: 8 bytes after the " + std::to_string(bytes.size() - 8) +
                       " that its lengths state are not read"}));
  EXPECT_FALSE(ctx.state.errorFlag);
  const WorkFont& w = ctx.model.work;
  EXPECT_EQ(w.header.data.family, "SMALL");
  EXPECT_EQ(w.header.data.checksum, 0x12345678u);
  EXPECT_EQ(w.header.data.designSize, 10.0L);
  EXPECT_TRUE(WorkChar('A').present);
  EXPECT_EQ(WorkChar('A').charWd, 0.5L);
  EXPECT_EQ(WorkChar('B').largerKind, LargerKind::NextLarger);
  EXPECT_EQ(WorkChar('B').nextLarger, 'C');
  std::vector<TLig> kinds;
  for (const LigRecord* r : Records(w.ligList)) kinds.push_back(r->kind);
  EXPECT_EQ(kinds, (std::vector<TLig>{TLig::Label, TLig::Krn, TLig::Lig, TLig::Stop}));
  // The second record, after the label. -0.0625 is a power of two, as is the width 0.5 above, so
  // exact comparison holds.
  EXPECT_EQ(Records(w.ligList)[1]->kern, -0.0625L);
}

// A damaged TFM file stops the run's output like a missing file, with
// what is wrong; the work font stays as it was reset.
TEST_F(TfmFontLoaderTest, ADamagedTfmFileIsASevereErrorNamingIt) {
  std::vector<uint8_t> bytes = SmallFont().Bytes();
  // Takes off one whole word, so the size is still a multiple of four and only the length stated
  // in the file shows that something is missing.
  bytes.resize(bytes.size() - 4);
  WriteBytes("cut.tfm", bytes);
  LoadFontNamed("cut.tfm");
  EXPECT_EQ(Messages(), (Lines{"*** Error : cut.tfm is not a valid TFM file: it is cut short: " +
                               std::to_string(bytes.size()) + " of the " +
                               std::to_string(bytes.size() + 4) + " bytes its lengths state"}));
  EXPECT_TRUE(ctx.state.severeError);
  EXPECT_TRUE(ctx.state.errorFlag);
  EXPECT_FALSE(WorkChar('A').present);
  EXPECT_TRUE(ctx.model.work.ligList.empty());

  // The first load set this flag, so without clearing it the check after the empty file would
  // prove nothing.
  ctx.state.severeError = false;
  WriteBytes("empty.tfm", {});
  ctx.model.work.header.Reset();
  ReadHeaderData(ctx.script, ctx.model, "empty.tfm", ctx.model.work.header);
  EXPECT_EQ(Messages().back(), "*** Error : empty.tfm is not a valid TFM file: the file is empty");
  EXPECT_TRUE(ctx.state.severeError);
  EXPECT_EQ(ctx.model.work.header.data.family, "UNSPECIFIED");
}

// A program of nothing but the boundary character's step: tftopl writes a
// LIGTABLE without records, which the property-list reader warns about.
TEST_F(TfmFontLoaderTest, AProgramOfPointerStepsOnlyIsAnEmptyLigtable) {
  TfmBuilder b = SmallFont();
  b.charInfo[0] = TfmBuilder::Info(1, 1, 0, 0, 0, 0);  // A without a program
  // The only step has skip byte 255 and names code 66, which is the B expected below as boundary
  // character. No ligature or kern step is left to make a record from.
  b.ligKern = {TfmBuilder::Step(255, 66, 0, 0)};
  b.kerns.clear();
  WriteBytes("bchar.tfm", b.Bytes());
  LoadFontNamed("bchar.tfm");
  EXPECT_EQ(Messages(), Lines{"*** Warning : LIGTABLE without list parameters"});
  EXPECT_TRUE(ctx.model.work.ligList.empty());
  ASSERT_TRUE(ctx.model.work.boundaryChar);
  EXPECT_EQ(*ctx.model.work.boundaryChar, 'B');
}

// Damaged TFM files through a whole run: the message names the file and
// what is wrong, no VPL is written and the exit status says so.
TEST(TfmWholeRun, ADamagedTfmFileStopsTheVplAndNamesTheFile) {
  const std::vector<uint8_t> good = SmallFont().Bytes();
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* says;
  };
  std::vector<uint8_t> cut(good.begin(), good.end() - 8);
  std::vector<uint8_t> lengths = good;
  // Byte 3 is the low byte of lh, the second length in the file. Raising it by one makes the parts
  // add up to 46 words while the total in the first two bytes still says 45.
  lengths[3] = static_cast<uint8_t>(lengths[3] + 1);  // lh one word more
  TfmBuilder runsOff = SmallFont();
  // Skip byte 0 in the last step means going on to the next one, which does not exist.
  runsOff.ligKern[1] = TfmBuilder::Step(0, 67, 0, 66);
  TfmBuilder badOp = SmallFont();
  badOp.ligKern[1] = TfmBuilder::Step(128, 67, 9, 66);
  TfmBuilder pointer = SmallFont();
  // Only the width index is meant to be wrong: 3 widths allow 0 to 2. Tag 2 with 67 keeps C as the
  // next larger character of B.
  pointer.charInfo[1] = TfmBuilder::Info(9, 1, 1, 0, 2, 67);
  // Its first two bytes, read as a TFM length, would state 10310 words. The case therefore pins
  // that plain text is reported as no TFM file and not as one that is cut short.
  const std::string text = "(FAMILY CMR)\n(DESIGNSIZE R 10.0)\n(CHECKSUM O 0)\n";
  const std::vector<Case> cases = {
      {"empty", {}, "the file is empty"},
      {"cut short", cut, "it is cut short"},
      {"lengths", lengths, "add up to 46 words, not to the 45 it states"},
      {"text", std::vector<uint8_t>(text.begin(), text.end()), "no TFM file at all"},
      {"runs off", runsOff.Bytes(), "skips beyond the end of the program"},
      {"unknown op", badOp.Bytes(), "unknown ligature op code 9"},
      {"index outside", pointer.Bytes(), "has width index 9 of 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new directory for each case, so that a T.VPL or T.LOG from an earlier case cannot decide
    // the checks below.
    TempDir dir;
    WriteBytes("bad.tfm", c.bytes);
    dir.Write("T.TBF", "(OUTPUT T)\n(MAPFONT D 0 (FONTNAME bad.tfm) (FULL))\n");
    std::ostringstream console;
    EXPECT_EQ(RunGlymix({"T"}, console, HostEnvironment{}), 2);  // no VPL
    const std::string expected = std::string("*** Error : bad.tfm is not a valid TFM file: ");
    const std::string out = console.str();
    const std::size_t at = out.find(expected);
    ASSERT_NE(at, std::string::npos) << out;
    // The search starts at the error message found above, so the detail has to come with or after
    // it and cannot be matched by earlier output.
    EXPECT_NE(out.find(c.says, at), std::string::npos) << out;
    EXPECT_NE(out.find("*** No output due to severe errors!"), std::string::npos) << out;
    EXPECT_FALSE(std::filesystem::exists("T.VPL"));
    EXPECT_NE(ReadText("T.LOG").find(expected), std::string::npos);
  }
}

}  // namespace
}  // namespace glymix::testing
