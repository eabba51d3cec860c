/*
 * Turns a seed and a list of font summaries into the text of one MAP TABLE, mixing sensible
 * designs with occasional slips. A `Builder` runs its steps in a fixed order, and they work
 * together through its members: the fonts in use, a model of what stands at each of the 256 codes,
 * and the operators collected so far. Early steps settle fonts, units and mapping modes, the
 * middle ones fill codes, and later ones refer to codes already filled. `Emit` then joins the
 * pieces. Since one random source feeds the steps, adding or moving a draw changes what the same
 * seed gives from there on.
 */
#include "table_generator.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>

#include "seeded_random.h"

namespace glymix_gen {
namespace {

// The order matters: `ChooseModes` casts a weighted index straight to this type, so a new mode
// needs a weight at the same position in both of its lists.
enum class Mode { None, Full, SevenToSeven, EightToEight, SevenToEight, EightToSeven, CyrTug, JwnCyr };

// `None` yields an empty string, so callers have to test for it first, as `MapFontText` does;
// otherwise "()" would be written.
const char* ModeName(Mode mode) {
  switch (mode) {
    case Mode::Full: return "FULL";
    case Mode::SevenToSeven: return "7TO7";
    case Mode::EightToEight: return "8TO8";
    case Mode::SevenToEight: return "7TO8";
    case Mode::EightToSeven: return "8TO7";
    case Mode::CyrTug: return "CYRTUG";
    case Mode::JwnCyr: return "JWNCYR";
    case Mode::None: break;
  }
  return "";
}

// The (font character, virtual code) pairs an automatic mapping mode
// offers, in the order they are tried.
std::vector<std::pair<int, int>> ModePairs(Mode mode) {
  static const int kJwnCyr[5][16] = {
      {0x41, 0x42, 0x56, 0x47, 0x44, 0x45, 0x11, 0x5A, 0x49, 0x12, 0x4B, 0x4C, 0x4D, 0x4E, 0x4F, 0x50},
      {0x52, 0x53, 0x54, 0x55, 0x46, 0x48, 0x43, 0x51, 0x58, 0x57, 0x5F, 0x59, 0x5E, 0x03, 0x10, 0x17},
      {0x61, 0x62, 0x76, 0x67, 0x64, 0x65, 0x19, 0x7A, 0x69, 0x1A, 0x6B, 0x6C, 0x6D, 0x6E, 0x6F, 0x70},
      {0x72, 0x73, 0x74, 0x75, 0x66, 0x68, 0x63, 0x71, 0x78, 0x77, 0x7F, 0x79, 0x7E, 0x0B, 0x18, 0x1F},
      {0x13, 0x1B, 0x7D, 0x3C, 0x3E, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}};
  std::vector<std::pair<int, int>> pairs;
  switch (mode) {
    case Mode::Full:
      for (int c = 0; c < 256; ++c) pairs.emplace_back(c, c);
      break;
    case Mode::SevenToSeven:
      for (int c = 0; c < 128; ++c) pairs.emplace_back(c, c);
      break;
    case Mode::EightToEight:
      for (int c = 128; c < 256; ++c) pairs.emplace_back(c, c);
      break;
    // The font character comes first and the virtual code second: character 65 lands at 193 here,
    // while 8TO7 below takes character 193 to code 65.
    case Mode::SevenToEight:
      for (int c = 0; c < 128; ++c) pairs.emplace_back(c, c + 128);
      break;
    case Mode::EightToSeven:
      for (int c = 0; c < 128; ++c) pairs.emplace_back(c + 128, c);
      break;
    case Mode::CyrTug:
      for (int c = 128; c < 176; ++c) pairs.emplace_back(c, c);
      for (int c = 224; c < 240; ++c) pairs.emplace_back(c, c);
      break;
    case Mode::JwnCyr: {
      // The row gives the upper four bits of the virtual code and the column the lower four: r =
      // 3, i = 2 is code 0xE2. Entries of -1 are skipped, so the last row fills just 0xF0 to 0xF4.
      const int rows[5] = {0x80, 0x90, 0xA0, 0xE0, 0xF0};
      for (int r = 0; r < 5; ++r)
        for (int i = 0; i < 16; ++i)
          if (kJwnCyr[r][i] >= 0) pairs.emplace_back(kJwnCyr[r][i], rows[r] + i);
      break;
    }
    case Mode::None: break;
  }
  return pairs;
}

// Decides which codes the "C x" notation can write. Plain comparisons keep the answer independent
// of the locale.
bool IsAlnum(int c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// One MAPFONT of the table.
struct FontUse {
  // Points into the caller's font list, which must stay alive and unchanged while the table is
  // built. `ChooseFonts` also compares these pointers to see whether two uses share a font.
  const FontSummary* font = nullptr;
  int slot = 0;
  Mode mode = Mode::None;
  long double at = 0.0L;  // FONTAT in points; 0: not given
  std::string atText;     // the FONTAT value as written
  std::string nameText;   // the FONTNAME value as written
  std::vector<std::string> subs;
  // Characters named in a DISCARDCHAR for this use. `Has` denies them, so steps that run after a
  // discard no longer pick them.
  std::set<int> discarded;

  // Factor from the font's own metrics to the size it is used at: a 10 point font at 12 points
  // gives 1.2. Without a FONTAT `at` is 0 and the factor is 1.
  long double Scale() const { return at > 0.0L ? at / font->designSize : 1.0L; }
  bool Has(int c) const {
    return c >= 0 && c < 256 && font->present[static_cast<std::size_t>(c)] && discarded.count(c) == 0;
  }
  bool IsMath() const { return Contains(font->codingScheme, "MATH"); }
};

// What the generator expects at a code of the virtual font.
struct Occupant {
  // `Reserved` marks a code that NOAUTOADDCHAR closes to the automatic mapping. It does not count
  // as in use, and `FreeCode` passes over it, but an explicit CHARACTER may still take it. `use`
  // and `ch` stay -1 for free and reserved codes.
  enum Kind { Free, Char, Dvi, Reserved } kind = Free;
  int use = -1;  // index into the uses
  int ch = -1;
};

// A CHARACTER operator that can still grow. Several entries may have the same code; they are
// written as separate operators in the order they were made.
struct CharacterOp {
  int code = 0;
  std::vector<std::string> subs;
};

// Joins items into lines of at most about 100 characters, each after the
// first indented; MAP TABLE lines are read up to 255 characters only.
std::string Wrap(const std::string& head, const std::vector<std::string>& items, const std::string& indent) {
  // `head` brings its opening parenthesis and the closing one is added here. An item is never
  // split, so one that is longer than the limit still gets a line to itself.
  std::string single = head;
  for (const std::string& item : items) single += " " + item;
  if (single.size() + indent.size() <= 100) return single + ")";
  std::string out = head;
  std::string line;
  for (const std::string& item : items) {
    // The 1 is the space between items: a line of 90 characters and an item of 6 would make 97, so
    // the item starts a new line.
    if (!line.empty() && line.size() + item.size() + 1 > 96) {
      out += "\n" + indent + line;
      line.clear();
    }
    line += (line.empty() ? "" : " ") + item;
  }
  if (!line.empty()) out += "\n" + indent + line;
  out += "\n" + indent + ")";
  return out;
}

// Serves for one table: the steps append to the members and `Build` does not reset them, so a
// second table needs a new object.
class Builder {
 public:
  Builder(std::uint64_t seed, const std::vector<FontSummary>& fonts) : rnd_(seed), fonts_(fonts) {
    table_.seed = seed;
  }

  GeneratedTable Build() {
    // Later steps index `uses_[0]` and draw from the font list, so without fonts a minimal table
    // is returned before any of them runs.
    if (fonts_.empty()) {
      table_.text = "(OUTPUT OUT)\n";
      return table_;
    }
    ChooseFonts();
    ChooseUnits();
    // Modes come before recipes because one recipe replaces a mode, and the claims below are
    // worked out from the final modes.
    ChooseModes();
    ChooseRecipes();
    ClaimAutomaticCodes();
    RunRecipes();
    AddDiscards();
    AddReservedCodes();
    // Has to follow the discards and reservations, which decide what an automatic mapping can
    // still fill. The steps after it choose codes through `InUse` and so depend on its result.
    FinishAutomaticMapping();
    AddDviCharacters();
    AddMetricOverrides();
    AddTfmSources();
    AddLargerChains();
    AddStatusChanges();
    AddLigTable();
    AddBoundaryChar();
    AddHeader();
    AddOptions();
    // Must precede `Emit`: it may replace the name or the size text of a font by a variable, and
    // `MapFontText` reads both.
    AddOutputAndTitle();
    Emit();
    return table_;
  }

 private:
  SeededRandom rnd_;
  const std::vector<FontSummary>& fonts_;
  GeneratedTable table_;
  std::vector<FontUse> uses_;
  // The model of the finished virtual font by code. Explicit characters write over what was there,
  // so the last one made for a code is the one remembered.
  std::array<Occupant, 256> occ_{};
  // A plan made once, before anything is discarded, and not updated later. A claimed code is
  // therefore not offered as free even when the character meant for it has been discarded.
  std::array<std::pair<int, int>, 256> claimed_{};  // (use, ch) an automatic mapping would put there
  // A dimension is written as points * units / size. With the defaults it stays in points; with
  // units 1000 and size 10, 1.5 points become R 150.0, and with size 10 alone R 0.15.
  long double tbfUnits_ = 1.0L, tbfSize_ = 1.0L;
  std::string unitsText_;
  bool unitsAtEnd_ = false;
  bool afmMistake_ = false;  // some dimensions in thousandths of an em, without TBFUNITS
  int codeStyle_ = 0;
  // Drawn once per table and mixed into the choice of notation in `Code`, so that the codes
  // written in another style differ from table to table.
  std::uint64_t codeSalt_ = 0;
  std::vector<int> recipes_;
  std::vector<std::string> charItems_;  // CHARACTER, SETMAPFONT, SETTFMFONT, COMMENT, in file order
  std::vector<CharacterOp> chars_;      // written into charItems_ at Emit
  // The index is the length of `chars_` when the operator was recorded. As `chars_` only grows at
  // its end, the indices are in ascending order, which the single pass in `Emit` relies on.
  std::vector<std::pair<std::size_t, std::string>> markers_;  // (before chars_[i], operator)
  std::vector<std::string> discardItems_;
  std::string noAutoAdd_, ligTable_, boundary_, header_, options_, output_, vtitle_, saveTable_,
      variables_, opening_;
  bool headerFirst_ = false;
  int boundaryCode_ = -1;
  // The slot number, not the index into `uses_`, of the latest SETMAPFONT. It starts at 0, the
  // slot taken as current while none has been written.
  int currentMapFont_ = 0;

  // --- writing values ---

  // A character code in the table's notation. It draws nothing from the
  // random source, so that it can stand anywhere in an expression: the
  // order in which the operands of "+" are evaluated is unspecified.
  std::string Code(int c) const {
    int style = codeStyle_;
    // A hash of code and salt stands in for a draw. The same code is thus written in the same way
    // throughout one table, and about 8 codes in 100 get a style chosen from other bits of the
    // hash instead of the table's own.
    const std::uint64_t mix = (static_cast<std::uint64_t>(c) + 1) * 0x9E3779B97F4A7C15ULL ^ codeSalt_;
    if ((mix >> 32) % 100 < 8) style = static_cast<int>((mix >> 40) % 4);
    char buf[16];
    switch (style) {
      case 0:
        // Only letters and digits can be written as "C x"; other codes fall through to octal, so
        // 65 gives "C A" and 32 gives "O 40".
        if (IsAlnum(c)) return std::string("C ") + static_cast<char>(c);
        std::snprintf(buf, sizeof buf, "O %o", c);
        return buf;
      case 1: std::snprintf(buf, sizeof buf, "O %o", c); return buf;
      case 2: std::snprintf(buf, sizeof buf, "D %d", c); return buf;
      default: std::snprintf(buf, sizeof buf, "H %X", c); return buf;
    }
  }

  static std::string Real(long double v) {
    char buf[64];
    // Five decimals, then trailing zeros go, but one digit stays after the point: 1.50000 becomes
    // 1.5 and 2.00000 becomes 2.0.
    std::snprintf(buf, sizeof buf, "%.5Lf", v);
    std::string s = buf;
    while (s.size() > 1 && s.back() == '0' && s[s.size() - 2] != '.') s.pop_back();
    // A tiny negative value rounds to -0.00000, which the loop has shortened to "-0.0" by now.
    if (s == "-0.0") s = "0.0";
    return "R " + s;
  }

  // A dimension given in points, written in the table's units.
  std::string Dim(long double points) { return Real(points * tbfUnits_ / tbfSize_); }
  // A dimension as a designer used to thousandths of an em might write it.
  std::string DimMaybeAfm(long double points) {
    // For a 10 point font a point is 100 thousandths of an em, so 5 points come out as R 500.0
    // with no units operator to explain it. The cast drops any fraction. The draw is made only in
    // tables with this mistake, and then per value, so right and wrong units mix.
    if (afmMistake_ && rnd_.Chance(60)) return Real(static_cast<long double>(static_cast<long>(points * 100.0L)));
    return Dim(points);
  }

  // Takes an index into `uses_` and writes the slot: with slots 0 and 5, use 1 is "D 5".
  std::string Slot(int use) { return "D " + std::to_string(uses_[static_cast<std::size_t>(use)].slot); }

  // --- choosing ---

  static bool IsTextFont(const FontSummary& f) {
    return Contains(f.codingScheme, "TEXT") || Contains(f.codingScheme, "EXTENDED") ||
           Contains(f.codingScheme, "CORK");
  }

  void ChooseFonts() {
    if (fonts_.empty()) return;
    std::vector<int> text;
    for (std::size_t i = 0; i < fonts_.size(); ++i)
      if (IsTextFont(fonts_[i])) text.push_back(static_cast<int>(i));
    // At least two uses, and at most one more than there are fonts. A single font therefore gives
    // two uses of itself.
    const int count = std::min<int>(rnd_.Between(2, 4), static_cast<int>(fonts_.size()) + 1);
    std::vector<int> chosen;
    // The first choice becomes use 0, the main font, which the steps below treat differently from
    // the others. Three times in four it is a text font if there is one.
    chosen.push_back(!text.empty() && rnd_.Chance(75) ? rnd_.Pick(text) : rnd_.Below(static_cast<int>(fonts_.size())));
    while (static_cast<int>(chosen.size()) < count) {
      // Now and then the same font again, at another size.
      if (rnd_.Chance(8)) {
        chosen.push_back(rnd_.Pick(chosen));
        continue;
      }
      const int f = rnd_.Below(static_cast<int>(fonts_.size()));
      // A repeat is normally refused. Once there are as many choices as fonts it is accepted,
      // since otherwise the loop could not end: with two fonts and a count of three, the third
      // choice has to be a repeat.
      if (std::find(chosen.begin(), chosen.end(), f) == chosen.end() ||
          static_cast<int>(chosen.size()) >= static_cast<int>(fonts_.size()))
        chosen.push_back(f);
    }
    std::vector<int> slots;
    // Slots run from 0 without gaps, or include 0 with gaps up to 12, or leave 0 out and go up to
    // 50. The set keeps them distinct and ascending, and the loop draws until it holds enough.
    const int slotKind = rnd_.Weighted({82, 14, 4});
    if (slotKind == 0) {
      for (int i = 0; i < count; ++i) slots.push_back(i);
    } else {
      std::set<int> s;
      if (slotKind == 1) s.insert(0);
      while (static_cast<int>(s.size()) < count) s.insert(rnd_.Between(1, slotKind == 1 ? 12 : 50));
      slots.assign(s.begin(), s.end());
    }
    for (int i = 0; i < count; ++i) {
      FontUse use;
      use.font = &fonts_[static_cast<std::size_t>(chosen[static_cast<std::size_t>(i)])];
      use.slot = slots[static_cast<std::size_t>(i)];
      use.nameText = use.font->name;
      uses_.push_back(use);
      // A font used twice is listed once, because `table_.fonts` names the font files a run needs,
      // not the uses.
      if (std::find(table_.fonts.begin(), table_.fonts.end(), use.font->name) == table_.fonts.end())
        table_.fonts.push_back(use.font->name);
    }
    // A font used twice is usually used at two sizes.
    for (std::size_t i = 1; i < uses_.size(); ++i)
      for (std::size_t j = 0; j < i; ++j)
        if (uses_[i].font == uses_[j].font && uses_[i].at == uses_[j].at && rnd_.Chance(80))
          SetFontAt(uses_[i], uses_[i].font->designSize * rnd_.Pick(std::vector<long double>{0.7L, 0.8L, 1.2L, 1.44L}));
  }

  // Sets the number and its text together: `at` scales the metrics the generator computes with,
  // `atText` is what gets written. Code that changes one must change the other.
  void SetFontAt(FontUse& use, long double points) {
    use.at = points;
    use.atText = Real(points);
  }

  void ChooseUnits() {
    codeStyle_ = rnd_.Weighted({60, 20, 10, 10});
    codeSalt_ = rnd_.Next();
    // Cases 2 and 3 have the same scale and differ only in the order of the two operators. The
    // default, seven times in ten, writes no units, so dimensions are in points.
    switch (rnd_.Weighted({70, 18, 8, 4})) {
      case 1: tbfSize_ = 10.0L; unitsText_ = "(TBFSIZE R 10)"; break;
      case 2: tbfUnits_ = 1000.0L; tbfSize_ = 10.0L; unitsText_ = "(TBFUNITS R 1000) (TBFSIZE R 10)"; break;
      case 3: tbfUnits_ = 1000.0L; tbfSize_ = 10.0L; unitsText_ = "(TBFSIZE R 10)\n(TBFUNITS R 1000)"; break;
      default: break;
    }
    // Moves just the operator to the end of the table; the dimensions before it are written in its
    // units all the same.
    unitsAtEnd_ = rnd_.Chance(10);
    // Limited to tables without a units operator, as the mistake consists in leaving that operator
    // out.
    afmMistake_ = unitsText_.empty() && rnd_.Chance(3);
  }

  void ChooseModes() {
    for (std::size_t i = 0; i < uses_.size(); ++i) {
      FontUse& use = uses_[i];
      // Codes 128 and 200 serve as a probe for characters in the upper half. Without them 8TO7
      // gets weight 0, while 8TO8 stays possible but rare.
      const bool eight = use.font->present[200] || use.font->present[128];
      // Weights in the order of `Mode`. The main font mostly maps its lower half or everything,
      // while further fonts mostly get no automatic mapping and supply single characters.
      std::vector<int> w = i == 0 ? std::vector<int>{25, 25, 35, eight ? 6 : 1, 3, eight ? 3 : 0, 2, 2}
                                  : std::vector<int>{55, 8, 5, eight ? 10 : 2, 12, eight ? 5 : 0, 3, 2};
      use.mode = static_cast<Mode>(rnd_.Weighted(w));
      if (i > 0 && rnd_.Chance(12))
        SetFontAt(use, use.font->designSize * rnd_.Pick(std::vector<long double>{0.7L, 0.8L, 0.9L, 1.095L, 1.2L, 1.44L, 2.0L}));
      else if (rnd_.Chance(4))
        SetFontAt(use, use.font->designSize);
      // An extreme size on purpose rare: in a virtual font of design size 10, a character 0.9 em
      // wide at 200 points is 180 points or 18 design sizes wide, while a TFM dimension has to
      // stay below 16.
      if (rnd_.Chance(1)) SetFontAt(use, rnd_.Pick(std::vector<long double>{160.0L, 200.0L, 250.0L}));
      if (rnd_.Chance(1)) SetFontAt(use, 1.0L);
    }
  }

  // The values double as positions in the weight list of `ChooseRecipes`, so both must change
  // together.
  enum Recipe { ReplaceGroup, Scatter, Copies, MathSet, UpperHalf };

  void ChooseRecipes() {
    bool math = false;
    for (const FontUse& u : uses_) math = math || u.IsMath();
    // Index 0 has weight 0, so there are one to three recipes. The same one may be drawn more than
    // once.
    const int n = rnd_.Weighted({0, 55, 35, 10});
    for (int i = 0; i < n; ++i) recipes_.push_back(rnd_.Weighted({35, 25, 10, math ? 25 : 0, 15}));
    if (uses_.size() < 2) return;
    for (int r : recipes_)
      if (r == UpperHalf) {
        FontUse& u = uses_[static_cast<std::size_t>(rnd_.Between(1, static_cast<int>(uses_.size()) - 1))];
        const bool eight = u.font->present[200];
        // This recipe does its work here, not in `RunRecipes`, because the claims are computed
        // from the modes in between. 8TO8 is considered only for a font that has character 200.
        u.mode = eight && rnd_.Chance(50) ? Mode::EightToEight : Mode::SevenToEight;
      }
  }

  void ClaimAutomaticCodes() {
    // The array starts as zeros, and 0 is a valid use. Without this reset the codes would look
    // claimed by the main font.
    for (auto& c : claimed_) c = {-1, -1};
    for (std::size_t i = 0; i < uses_.size(); ++i)
      for (const auto& [ch, v] : ModePairs(uses_[i].mode))
        if (uses_[i].font->present[static_cast<std::size_t>(ch)] && claimed_[static_cast<std::size_t>(v)].first < 0)
          claimed_[static_cast<std::size_t>(v)] = {static_cast<int>(i), ch};
  }

  // Stricter than a look at `occ_`: a code that an automatic mapping is expected to fill counts as
  // taken although nothing stands there yet.
  bool CodeFree(int v) const {
    return occ_[static_cast<std::size_t>(v)].kind == Occupant::Free && claimed_[static_cast<std::size_t>(v)].first < 0;
  }

  // A code no CHARACTER and no automatic mapping takes, searched from
  // `from` upwards (wrapping); -1 when there is none.
  int FreeCode(int from) const {
    // From 128 it tries 128 to 255 and then 0 to 127. Callers have to deal with -1 before using
    // the result as an index.
    for (int k = 0; k < 256; ++k) {
      const int v = (from + k) % 256;
      if (CodeFree(v)) return v;
    }
    return -1;
  }

  // The characters come in ascending order and without those discarded so far, so the same call
  // can return fewer of them later in the build.
  std::vector<int> PresentChars(int use) const {
    std::vector<int> chars;
    for (int c = 0; c < 256; ++c)
      if (uses_[static_cast<std::size_t>(use)].Has(c)) chars.push_back(c);
    return chars;
  }

  // With `notBase` the main font, use 0, is left out of the draw.
  int RandomUse(bool notBase) {
    if (uses_.size() < 2) return 0;
    return notBase ? rnd_.Between(1, static_cast<int>(uses_.size()) - 1) : rnd_.Below(static_cast<int>(uses_.size()));
  }

  // The reference is valid until the next `NewChar`, which may move the vector. Finish any call
  // that can add a character, `MapCharacter` included, before taking one.
  CharacterOp& NewChar(int code) {
    chars_.push_back(CharacterOp{code, {}});
    return chars_.back();
  }

  // A CHARACTER that shows character `ch` of `use` at `code`, written in
  // one of the ways a designer would.
  void MapCharacter(int code, int use, int ch, bool viaSetMapFont = false) {
    CharacterOp& op = NewChar(code);
    // The font may be left out only when the caller asked for SETMAPFONT and the current slot is
    // indeed that of `use`.
    if (!viaSetMapFont || currentMapFont_ != uses_[static_cast<std::size_t>(use)].slot)
      op.subs.push_back((rnd_.Chance(10) ? "(FONT " : "(SELECTFONT ") + Slot(use) + ")");
    // When the character has the same number as the code, SETCHAR is dropped once in ten, leaving
    // the code itself to name the character.
    if (ch != code || rnd_.Chance(90)) op.subs.push_back((rnd_.Chance(10) ? "(CHAR " : "(SETCHAR ") + Code(ch) + ")");
    // `Emit` skips an operator with nothing in it, so a CHARACTER that lost both its font and its
    // SETCHAR gets one back here.
    if (op.subs.empty()) op.subs.push_back("(SETCHAR " + Code(ch) + ")");
    occ_[static_cast<std::size_t>(code)] = Occupant{Occupant::Char, use, ch};
  }

  void SetMapFont(int use) {
    // Takes effect for characters made after this call, as the marker is written ahead of the next
    // entry of `chars_`.
    markers_.emplace_back(chars_.size(), "(SETMAPFONT " + Slot(use) + ")");
    currentMapFont_ = uses_[static_cast<std::size_t>(use)].slot;
  }

  void Discard(int use, const std::vector<int>& chars) {
    if (chars.empty()) return;
    FontUse& u = uses_[static_cast<std::size_t>(use)];
    std::vector<std::string> items;
    // Slot 0 is often left unnamed; any other slot has to be written for the discard to reach the
    // right font.
    if (u.slot != 0 || rnd_.Chance(40)) items.push_back("(FONT " + Slot(use) + ")");
    std::size_t i = 0;
    while (i < chars.size()) {
      // Collects a run of consecutive numbers, so the input has to be in ascending order. Three or
      // more become a RANGE, shorter runs single CHARs: 65, 66, 67, 70, 71 give one range and two
      // characters.
      std::size_t j = i;
      while (j + 1 < chars.size() && chars[j + 1] == chars[j] + 1) ++j;
      if (j > i + 1) items.push_back("(RANGE " + Code(chars[i]) + " " + Code(chars[j]) + ")");
      else
        for (std::size_t k = i; k <= j; ++k) items.push_back("(CHAR " + Code(chars[k]) + ")");
      i = j + 1;
    }
    // Keeps the model in step with the written operator; without it later steps would go on
    // choosing these characters.
    for (int c : chars) u.discarded.insert(c);
    discardItems_.push_back(Wrap("(DISCARDCHAR", items, "   "));
  }

  void RunRecipes() {
    for (int r : recipes_) {
      switch (r) {
        case ReplaceGroup: RecipeReplaceGroup(); break;
        case Scatter: RecipeScatter(); break;
        case Copies: RecipeCopies(); break;
        case MathSet: RecipeMathSet(); break;
        default: break;  // UpperHalf only changed a mode
      }
    }
  }

  // The letters or digits of one font replaced by those of another, the
  // first font's own discarded (or not, and they conflict).
  void RecipeReplaceGroup() {
    const int donor = RandomUse(true);
    std::vector<int> codes;
    const int group = rnd_.Weighted({25, 25, 15, 10, 25});
    auto range = [&](int a, int b) {
      for (int c = a; c <= b; ++c) codes.push_back(c);
    };
    switch (group) {
      case 0: range('A', 'Z'); break;
      case 1: range('a', 'z'); break;
      case 2: range('0', '9'); break;
      case 3: range('A', 'Z'); range('a', 'z'); break;
      // Any 4 to 15 characters of the donor, fewer if it has fewer. They are sorted again after
      // the shuffle so that the operators come in code order.
      default: {
        std::vector<int> chars = PresentChars(donor);
        rnd_.Shuffle(chars);
        chars.resize(std::min<std::size_t>(chars.size(), static_cast<std::size_t>(rnd_.Between(4, 15))));
        std::sort(chars.begin(), chars.end());
        codes = chars;
      }
    }
    // Small capitals: the code of a lower case letter shows the donor's capital, which is 32
    // lower, as 97 shows 65.
    const bool smallCaps = group == 1 && rnd_.Chance(30);
    const bool viaSetMapFont = rnd_.Chance(15);
    if (viaSetMapFont) SetMapFont(donor);
    std::map<int, std::vector<int>> toDiscard;
    const bool discardOwn = rnd_.Chance(75);
    // In a table with a slip, the first character the donor lacks is mapped all the same;
    // `slipped` then makes the loop skip the others.
    const bool slip = rnd_.Chance(10);
    bool slipped = false;
    for (int code : codes) {
      const int ch = smallCaps ? code - 32 : code;
      // Now and then a character the donor lacks, as a slip.
      if (!uses_[static_cast<std::size_t>(donor)].Has(ch) && !(slip && !slipped)) continue;
      if (!uses_[static_cast<std::size_t>(donor)].Has(ch)) slipped = true;
      const auto [owner, ownCh] = claimed_[static_cast<std::size_t>(code)];
      // Notes the font's own character and not the code, since a mode can shift them: under 8TO7,
      // code 65 belongs to character 193. A code claimed by the donor itself is left alone, or its
      // characters would be discarded too.
      if (discardOwn && owner >= 0 && owner != donor) toDiscard[owner].push_back(ownCh);
      MapCharacter(code, donor, ch, viaSetMapFont);
    }
    for (auto& [use, chars] : toDiscard) Discard(use, chars);
    // Otherwise the donor's slot stays current. The other recipes name their font in each
    // CHARACTER and do not depend on it.
    if (viaSetMapFont && rnd_.Chance(60)) SetMapFont(0);
  }

  // Characters of any font put where the designer wanted them.
  void RecipeScatter() {
    const int n = rnd_.Between(3, 25);
    const int slip = rnd_.Chance(15) ? rnd_.Below(n) : -1;
    for (int i = 0; i < n; ++i) {
      const int use = RandomUse(false);
      std::vector<int> chars = PresentChars(use);
      if (chars.empty()) continue;
      int ch = rnd_.Pick(chars);
      if (i == slip) ch = rnd_.Below(256);  // one the font may lack
      int code;
      // Half go to a free code, mostly from 128 up. A quarter go anywhere and may collide with
      // other characters, and a quarter keep the number they have in their font.
      switch (rnd_.Weighted({50, 25, 25})) {
        case 0: code = FreeCode(rnd_.Chance(70) ? 128 : rnd_.Below(256)); break;
        case 1: code = rnd_.Below(256); break;
        default: code = ch; break;
      }
      // `FreeCode` found nothing, so the character goes to its own number even if that is taken.
      if (code < 0) code = ch;
      MapCharacter(code, use, ch);
    }
  }

  // One character at several codes.
  void RecipeCopies() {
    const int use = RandomUse(false);
    std::vector<int> chars = PresentChars(use);
    if (chars.empty()) return;
    const int ch = rnd_.Pick(chars);
    const int n = rnd_.Between(2, 5);
    for (int i = 0; i < n; ++i) {
      // `MapCharacter` marks the code as occupied, so the next search cannot return it again and
      // the copies get different codes.
      const int code = FreeCode(rnd_.Below(256));
      if (code < 0) return;
      MapCharacter(code, use, ch);
    }
  }

  // A selection of a math font's symbols, mostly at their own codes.
  void RecipeMathSet() {
    std::vector<int> math;
    for (std::size_t i = 0; i < uses_.size(); ++i)
      if (uses_[i].IsMath()) math.push_back(static_cast<int>(i));
    if (math.empty()) return;
    const int use = rnd_.Pick(math);
    std::vector<int> chars = PresentChars(use);
    rnd_.Shuffle(chars);
    chars.resize(std::min<std::size_t>(chars.size(), static_cast<std::size_t>(rnd_.Between(8, 30))));
    std::sort(chars.begin(), chars.end());
    for (int ch : chars) {
      // A taken code sends the symbol to the first free one from 128 up, so code and character can
      // differ from here on.
      int code = CodeFree(ch) ? ch : FreeCode(128);
      if (code < 0) return;
      MapCharacter(code, use, ch);
    }
    // Rebuilt from the model, so it also finds these symbols where another recipe put them and
    // leaves out codes that were taken over. A second math recipe replaces the selection of the
    // first.
    mathCodes_.clear();
    for (int ch : chars)
      for (int v = 0; v < 256; ++v)
        if (occ_[static_cast<std::size_t>(v)].kind == Occupant::Char && occ_[static_cast<std::size_t>(v)].use == use &&
            occ_[static_cast<std::size_t>(v)].ch == ch)
          mathCodes_.push_back(v);
  }
  std::vector<int> mathCodes_;

  void AddDiscards() {
    if (!rnd_.Chance(15)) return;
    const int n = rnd_.Between(1, 2);
    for (int i = 0; i < n; ++i) {
      const int use = RandomUse(false);
      std::vector<int> chars = PresentChars(use);
      if (chars.empty()) continue;
      // Often a character others kern with, so that their kerns lose it.
      std::vector<int> pick;
      const int base = rnd_.Pick(chars);
      const auto& partners = uses_[static_cast<std::size_t>(use)].font->partners[static_cast<std::size_t>(base)];
      if (!partners.empty() && rnd_.Chance(60)) {
        for (std::uint8_t p : partners)
          if (rnd_.Chance(50)) pick.push_back(p);
      } else {
        const int len = rnd_.Between(1, 6);
        // A run from `base` that stops at 255. It may include characters the font does not have.
        for (int c = base; c < std::min(256, base + len); ++c) pick.push_back(c);
      }
      // `Discard` looks for runs in ascending input, and drawn partners need not come that way or
      // be distinct.
      std::sort(pick.begin(), pick.end());
      pick.erase(std::unique(pick.begin(), pick.end()), pick.end());
      // The repeated number breaks the run: 70, 71, 72, 72 is written as the range 70 to 72
      // followed by the single character 72.
      if (rnd_.Chance(5) && !pick.empty()) pick.push_back(pick.back());  // one given twice
      Discard(use, pick);
    }
  }

  void AddReservedCodes() {
    if (!rnd_.Chance(8)) return;
    std::vector<std::string> items;
    if (rnd_.Chance(50)) {
      const int from = rnd_.Pick(std::vector<int>{128, 160, 192, 224});
      items.push_back("(RANGE " + Code(from) + " " + Code(255) + ")");
      // Only free codes change state. A code that already shows a character keeps it, although the
      // written range covers it.
      for (int v = from; v < 256; ++v)
        if (occ_[static_cast<std::size_t>(v)].kind == Occupant::Free) occ_[static_cast<std::size_t>(v)].kind = Occupant::Reserved;
    }
    // May be 0, so with no range drawn either the list is empty and no operator is written.
    const int n = rnd_.Between(0, 3);
    for (int i = 0; i < n; ++i) {
      const int v = rnd_.Below(256);
      items.push_back("(CHAR " + Code(v) + ")");
      if (occ_[static_cast<std::size_t>(v)].kind == Occupant::Free) occ_[static_cast<std::size_t>(v)].kind = Occupant::Reserved;
    }
    if (!items.empty()) noAutoAdd_ = Wrap("(NOAUTOADDCHAR", items, "   ");
  }

  // Unlike the claims this asks `Has`, which leaves out discarded characters. If use 0 claimed
  // code 65 but its character is discarded, a later use whose mode also covers 65 now gets the
  // code. Explicit characters and reserved codes are not touched.
  void FinishAutomaticMapping() {
    for (std::size_t i = 0; i < uses_.size(); ++i)
      for (const auto& [ch, v] : ModePairs(uses_[i].mode))
        if (uses_[i].Has(ch) && occ_[static_cast<std::size_t>(v)].kind == Occupant::Free)
          occ_[static_cast<std::size_t>(v)] = Occupant{Occupant::Char, static_cast<int>(i), ch};
  }

  // Codes with a mapped character or DVI commands, ascending. Before `FinishAutomaticMapping` the
  // automatically mapped ones would be missing.
  std::vector<int> InUse() const {
    std::vector<int> codes;
    for (int v = 0; v < 256; ++v)
      if (occ_[static_cast<std::size_t>(v)].kind == Occupant::Char || occ_[static_cast<std::size_t>(v)].kind == Occupant::Dvi)
        codes.push_back(v);
    return codes;
  }

  int AnyInUse() {
    const std::vector<int> codes = InUse();
    return codes.empty() ? rnd_.Below(256) : rnd_.Pick(codes);
  }

  // In points at the size the font is used at; pass it through `Dim` before writing it.
  long double Wd(int use, int ch) const {
    const FontUse& u = uses_[static_cast<std::size_t>(use)];
    return u.font->wd[static_cast<std::size_t>(ch)] * u.Scale();
  }
  long double Ht(int use, int ch) const {
    const FontUse& u = uses_[static_cast<std::size_t>(use)];
    return u.font->ht[static_cast<std::size_t>(ch)] * u.Scale();
  }

  // A character of `use` (or any code when it has none).
  int SomeChar(int use) {
    const std::vector<int> chars = PresentChars(use);
    return chars.empty() ? rnd_.Below(256) : rnd_.Pick(chars);
  }

  // Characters built from DVI commands: accented letters, pairs, rules,
  // specials.
  void AddDviCharacters() {
    if (!rnd_.Chance(30)) return;
    const int n = rnd_.Between(1, 4);
    for (int i = 0; i < n; ++i) {
      int code = rnd_.Chance(70) ? FreeCode(rnd_.Chance(60) ? 128 : rnd_.Below(256)) : rnd_.Below(256);
      if (code < 0) code = rnd_.Below(256);
      const int a = RandomUse(false);
      const int b = rnd_.Chance(60) ? a : RandomUse(false);
      const int x = SomeChar(a), y = SomeChar(b);
      const long double ds = uses_[0].font->designSize;
      std::vector<std::string> cmds;
      const std::string sel = rnd_.Chance(10) ? "(FONT " : "(SELECTFONT ";
      const std::string set = rnd_.Chance(10) ? "(CHAR " : "(SETCHAR ";
      const bool omitFirstFont = rnd_.Chance(12);
      auto selectA = [&] {
        // The choice is made once per character. When it falls on omitting, the commands start
        // without naming a font, whichever shape is drawn.
        if (!omitFirstFont) cmds.push_back(sel + Slot(a) + ")");
      };
      const std::string right = rnd_.Chance(15) ? "(RIGHT " : "(MOVERIGHT ";
      const std::string up = rnd_.Chance(15) ? "(UP " : "(MOVEUP ";
      switch (rnd_.Weighted({35, 20, 15, 12, 8, 10})) {
        case 0: {  // an accent over a letter
          selectA();
          cmds.push_back(set + Code(x) + ")");
          cmds.push_back("(PUSH)");
          // After the letter the position is at its right edge, and this centres the accent over
          // it. For a letter 5 wide and an accent 3 wide the move is 4, so the accent covers 1 to
          // 4 of 0 to 5.
          cmds.push_back("(MOVELEFT " + Dim((Wd(a, x) + Wd(b, y)) / 2.0L) + ")");
          // Takes accents to fit letters 0.43 of the design size high and raises them by the
          // excess: at 10 points, a letter 6.8 high gives a lift of 2.5. Lower letters give 0.
          const long double lift = std::max(0.0L, Ht(a, x) - 0.43L * ds);
          if (lift > 0.0L || rnd_.Chance(50)) cmds.push_back(up + Dim(lift) + ")");
          if (b != a) cmds.push_back(sel + Slot(b) + ")");
          cmds.push_back(set + Code(y) + ")");
          // Returns to the point after the letter, so the accent does not change where the next
          // character starts.
          cmds.push_back("(POP)");
          break;
        }
        case 1: {  // two characters with a kern between
          selectA();
          cmds.push_back(set + Code(x) + ")");
          const std::string move = rnd_.Chance(50) ? "(MOVELEFT " : right;
          cmds.push_back(move + Dim(rnd_.Real(0.1L, 1.5L)) + ")");
          if (b != a) cmds.push_back(sel + Slot(b) + ")");
          cmds.push_back(set + Code(y) + ")");
          break;
        }
        case 2: {  // an underlined character
          // The rule is set first, inside PUSH and POP, so that the character then starts at the
          // same left edge above it.
          cmds.push_back("(PUSH)");
          const std::string down = rnd_.Chance(50) ? "(MOVEDOWN " : "(DOWN ";
          cmds.push_back(down + Dim(rnd_.Real(0.5L, 2.0L)) + ")");
          const std::string rule = rnd_.Chance(20) ? "(RULE " : "(SETRULE ";
          const long double thickness = rnd_.Real(0.2L, 0.6L);
          cmds.push_back(rule + Dim(thickness) + " " + Dim(Wd(a, x)) + ")");
          cmds.push_back("(POP)");
          selectA();
          cmds.push_back(set + Code(x) + ")");
          break;
        }
        case 3: {  // a coloured character
          cmds.push_back("(SPECIAL color push " + rnd_.Pick(std::vector<std::string>{"Red", "rgb 1 0 0", "gray 0.5", "cmyk 0 1 1 0"}) + ")");
          selectA();
          cmds.push_back(set + Code(x) + ")");
          // Closes the colour pushed above; without it the colour would last beyond this
          // character.
          cmds.push_back("(SPECIAL color pop)");
          break;
        }
        case 4: {  // a box of rules
          const long double height = rnd_.Real(0.2L, 7.0L);
          const long double width = rnd_.Real(0.2L, 6.0L);
          cmds.push_back("(SETRULE " + Dim(height) + " " + Dim(width) + ")");
          if (rnd_.Chance(50)) cmds.push_back(right + Dim(rnd_.Real(0.2L, 2.0L)) + ")");
          if (rnd_.Chance(30)) cmds.push_back((rnd_.Chance(50) ? "(SPECIALHEX " : "(HEX ") + std::string("70733A") + ")");
          break;
        }
        default: {  // a character raised, in two pieces
          cmds.push_back("(PUSH)");
          cmds.push_back(up + Dim(rnd_.Real(0.5L, 4.0L)) + ")");
          selectA();
          cmds.push_back(set + Code(x) + ")");
          cmds.push_back("(POP)");
          // POP took the position back to the left edge, so the width of the character has to be
          // passed by hand.
          cmds.push_back(right + Dim(Wd(a, x)) + ")");
          if (rnd_.Chance(50)) {
            cmds.push_back("(PUSH)");
            cmds.push_back("(PUSH)");
            cmds.push_back("(MOVEDOWN " + Dim(rnd_.Real(0.5L, 2.0L)) + ")");
            cmds.push_back("(POP)");
            cmds.push_back("(POP)");
          }
        }
      }
      // The mistakes a designer makes: a POP forgotten or one too many,
      // a move in the wrong units.
      if (rnd_.Chance(4)) {
        // Takes out the first POP, or adds a PUSH if there is none, so a balanced list ends up
        // with one PUSH too many.
        auto it = std::find(cmds.begin(), cmds.end(), "(POP)");
        if (it != cmds.end()) cmds.erase(it);
        else cmds.push_back("(PUSH)");
      }
      if (rnd_.Chance(2)) cmds.push_back("(POP)");
      // At a design size of 10 points, 170 points are 17 design sizes, more than the 16 a
      // dimension in these files has to stay below.
      if (rnd_.Chance(1)) cmds.insert(cmds.begin(), right + Dim(rnd_.Real(170.0L, 300.0L)) + ")");
      CharacterOp& op = NewChar(code);
      // Cases 1 and 2 write the same mapping on either side of the commands: before them it stays
      // a DVI character, after them the model counts it as a mapped one.
      const int before = rnd_.Weighted({85, 8, 4, 3});
      if (before == 1) {  // the box of a character, the glyph from the commands
        op.subs.push_back("(SELECTFONT " + Slot(a) + ")");
        op.subs.push_back("(SETCHAR " + Code(x) + ")");
      }
      std::string dvi = Wrap(rnd_.Chance(15) ? "(DVI" : "(SETDVI", cmds, "      ");
      op.subs.push_back(dvi);
      if (before == 2) op.subs.push_back("(SETCHAR " + Code(x) + ")");  // turns it back into a mapped character
      if (rnd_.Chance(12)) op.subs.push_back("(CHARWD " + DimMaybeAfm(rnd_.Real(2.0L, 10.0L)) + ")");
      if (rnd_.Chance(6)) op.subs.push_back("(CHARHT " + Dim(rnd_.Real(4.0L, 9.0L)) + ")");
      if (rnd_.Chance(3)) op.subs.push_back("(PKWIDTH " + Dim(rnd_.Real(2.0L, 8.0L)) + ")");
      // The font and character are recorded for DVI characters too, so that `AddMetricOverrides`
      // has metrics to start from.
      occ_[static_cast<std::size_t>(code)] = Occupant{before == 2 ? Occupant::Char : Occupant::Dvi, a, x};
    }
  }

  // The CHARACTER operator of `code`: an existing one now and then, else a new one.
  CharacterOp& CharFor(int code) {
    // Half the time an existing operator is not even looked for, so one code can get two CHARACTER
    // operators. The reference follows the rule of `NewChar`.
    if (rnd_.Chance(50))
      for (CharacterOp& op : chars_)
        if (op.code == code) return op;
    return NewChar(code);
  }

  void AddMetricOverrides() {
    if (!rnd_.Chance(25)) return;
    const int n = rnd_.Between(1, 6);
    for (int i = 0; i < n; ++i) {
      const int code = AnyInUse();
      const Occupant o = occ_[static_cast<std::size_t>(code)];
      // When nothing is in use `AnyInUse` returns an arbitrary code whose occupant has no font or
      // character. The main font and the code itself then stand in, which keeps the indices below
      // in range.
      const int use = o.use < 0 ? 0 : o.use;
      const int ch = o.ch < 0 ? code : o.ch;
      const FontUse& u = uses_[static_cast<std::size_t>(use)];
      CharacterOp& op = CharFor(code);
      // Includes the FONTAT scale, so the new value is within a fifth of the size the character
      // really has in this table.
      const long double f = rnd_.Real(0.8L, 1.2L) * u.Scale();
      switch (rnd_.Below(5)) {
        case 0: op.subs.push_back("(CHARWD " + DimMaybeAfm(u.font->wd[static_cast<std::size_t>(ch)] * f) + ")"); break;
        case 1: op.subs.push_back("(CHARHT " + Dim(u.font->ht[static_cast<std::size_t>(ch)] * f) + ")"); break;
        case 2: op.subs.push_back("(CHARDP " + Dim(u.font->dp[static_cast<std::size_t>(ch)] * f) + ")"); break;
        case 3: op.subs.push_back("(CHARIC " + Dim(rnd_.Real(0.0L, 0.8L)) + ")"); break;
        default: op.subs.push_back("(CHARHT " + Dim(rnd_.Real(0.0L, 8.0L)) + ")"); break;
      }
      if (rnd_.Chance(1)) op.subs.push_back("(CHARWD " + Dim(rnd_.Real(170.0L, 250.0L)) + ")");
    }
  }

  // Metrics taken from another character: the same code of another font,
  // as when a glyph is set in the box of a letter of the main font.
  void AddTfmSources() {
    if (!rnd_.Chance(15)) return;
    const int n = rnd_.Between(1, 4);
    // Stands in front of the next new CHARACTER; operators made earlier come before it in the
    // table.
    if (rnd_.Chance(20)) markers_.emplace_back(chars_.size(), "(SETTFMFONT " + Slot(RandomUse(false)) + ")");
    for (int i = 0; i < n; ++i) {
      const int code = AnyInUse();
      // Mostly a character the virtual font has (else it gives no metrics).
      int src = RandomUse(false);
      int srcChar = code;
      const int other = AnyInUse();
      const Occupant o = occ_[static_cast<std::size_t>(other)];
      if (o.kind == Occupant::Char && rnd_.Chance(85)) {
        src = o.use;
        srcChar = o.ch;
      }
      // The glyph's own character then gives no code its metrics, which
      // glymix reports, unless it also stands at a code of its own.
      const Occupant glyph = occ_[static_cast<std::size_t>(code)];
      const int spare = FreeCode(128);
      // Done before `CharFor` below, because it appends to `chars_` and could move the entry that
      // `op` refers to.
      if (glyph.kind == Occupant::Char && spare >= 0 && rnd_.Chance(70)) MapCharacter(spare, glyph.use, glyph.ch);
      CharacterOp& op = CharFor(code);
      // The font is left out only for use 0, and the character below only when it equals the code;
      // in other cases leaving them out would name another source.
      if (src != 0 || rnd_.Chance(80)) op.subs.push_back("(TFMFONT " + Slot(src) + ")");
      if (srcChar != code || rnd_.Chance(70)) op.subs.push_back("(TFMCHAR " + Code(srcChar) + ")");
      if (rnd_.Chance(45)) op.subs.push_back("(AUTOTFMWIDTH)");
      if (rnd_.Chance(8)) op.subs.push_back("(NOAUTOTFMWIDTH)");
      if (rnd_.Chance(10)) op.subs.push_back("(PKWIDTH " + Dim(rnd_.Real(2.0L, 8.0L)) + ")");
      if (rnd_.Chance(5)) op.subs.push_back("(NOTFMDATA)");
    }
  }

  // Size chains and extensible recipes; those of a math selection among
  // its own codes.
  void AddLargerChains() {
    const bool math = !mathCodes_.empty();
    if (!rnd_.Chance(math ? 70 : 12)) return;
    const int chains = rnd_.Between(1, math ? 4 : 2);
    for (int k = 0; k < chains; ++k) {
      std::vector<int> pool = math && rnd_.Chance(70) ? mathCodes_ : InUse();
      if (pool.size() < 2) return;
      rnd_.Shuffle(pool);
      pool.resize(std::min<std::size_t>(pool.size(), static_cast<std::size_t>(rnd_.Between(2, 5))));
      // Ascending codes make a math chain run upwards: 80, 81, 82 give 80 to 81 and 81 to 82.
      if (math) std::sort(pool.begin(), pool.end());
      for (std::size_t i = 0; i + 1 < pool.size(); ++i)
        CharFor(pool[i]).subs.push_back("(NEXTLARGER " + Code(pool[i + 1]) + ")");
      if (rnd_.Chance(5)) CharFor(pool.back()).subs.push_back("(NEXTLARGER " + Code(pool.front()) + ")");  // a cycle
      else if (rnd_.Chance(30)) {
        std::vector<std::string> parts;
        if (rnd_.Chance(70)) parts.push_back("(TOP " + Code(AnyInUse()) + ")");
        if (rnd_.Chance(30)) parts.push_back("(MID " + Code(AnyInUse()) + ")");
        if (rnd_.Chance(70)) parts.push_back("(BOT " + Code(AnyInUse()) + ")");
        parts.push_back("(REP " + Code(rnd_.Chance(90) ? AnyInUse() : rnd_.Below(256)) + ")");
        CharFor(pool.back()).subs.push_back(Wrap("(VARCHAR", parts, "      "));
      }
      // This code already has a NEXTLARGER from the loop, and a TFM character has one tag, which
      // cannot hold both a larger character and a recipe.
      if (rnd_.Chance(5)) CharFor(pool.front()).subs.push_back("(VARCHAR (REP " + Code(AnyInUse()) + "))");  // conflicts
    }
  }

  // Codes kept empty or made free again, and second sources for a code.
  void AddStatusChanges() {
    // The three operators here do not change the model: such a code still counts as in use, or
    // not, as before when the steps below choose theirs.
    if (rnd_.Chance(3)) CharFor(rnd_.Below(256)).subs.push_back("(DISCARD)");
    if (rnd_.Chance(2)) CharFor(AnyInUse()).subs.push_back("(UNKNOWN)");
    if (rnd_.Chance(4)) CharFor(AnyInUse()).subs.push_back("(PHANTOM)");
    if (rnd_.Chance(6)) {
      const int code = AnyInUse();
      const int use = RandomUse(false);
      MapCharacter(code, use, SomeChar(use));
    }
  }

  std::string LigOp() {
    static const std::vector<std::string> kOps = {"LIG", "/LIG", "/LIG>", "LIG/", "LIG/>", "/LIG/", "/LIG/>", "/LIG/>>"};
    // The weights follow the order of `kOps`, so an operator added there needs one here.
    return kOps[static_cast<std::size_t>(rnd_.Weighted({40, 10, 8, 10, 8, 10, 7, 7}))];
  }

  // A right-hand character: mostly one in the font, sometimes one that is
  // not (discarded, never mapped) or the boundary.
  int RightChar(const std::vector<int>& inUse) {
    const int kind = rnd_.Weighted({88, 8, 4});
    // The test for an empty list also protects `Pick`, which needs at least one item.
    if (kind == 1 || inUse.empty()) return rnd_.Below(256);
    return rnd_.Pick(inUse);
  }

  void AddLigTable() {
    if (!rnd_.Chance(40)) return;
    const std::vector<int> inUse = InUse();
    std::vector<std::string> records;
    std::set<int> labelled;
    const int labels = rnd_.Between(1, 6);
    // The characters whose font gives them a program of their own.
    // Those whose program other characters' programs run into.
    std::vector<int> programmed, tails;
    for (int v : inUse) {
      const Occupant& o = occ_[static_cast<std::size_t>(v)];
      if (o.kind != Occupant::Char) continue;
      const FontSummary& f = *uses_[static_cast<std::size_t>(o.use)].font;
      // Collects virtual codes, while the font is asked about its own character number; the two
      // can differ.
      if (f.HasProgram(o.ch)) programmed.push_back(v);
      if (f.tailLabel[static_cast<std::size_t>(o.ch)]) tails.push_back(v);
    }
    for (int l = 0; l < labels; ++l) {
      // Now and then a kerning table: one character, mostly one with a
      // program in its font, against many others, each once. A program
      // that is the tail of others makes glymix skip over the new records.
      const bool kernTable = rnd_.Chance(8);
      int label = rnd_.Chance(85) ? AnyInUse() : rnd_.Below(256);
      if (kernTable && !tails.empty() && rnd_.Chance(40)) label = rnd_.Pick(tails);
      else if (kernTable && !programmed.empty() && rnd_.Chance(70)) label = rnd_.Pick(programmed);
      // A second program for the same character is almost always dropped; five times in a hundred
      // it stays in the table.
      if (labelled.count(label) && rnd_.Chance(95)) continue;
      labelled.insert(label);
      records.push_back("(LABEL " + Code(label) + ")");
      // Two labels in a row let both characters share the instructions that follow.
      if (rnd_.Chance(12)) {
        const int other = AnyInUse();
        if (!labelled.count(other)) {
          labelled.insert(other);
          records.push_back("(LABEL " + Code(other) + ")");
        }
      }
      std::vector<int> rights = inUse;
      rnd_.Shuffle(rights);
      // A kerning table takes its partners from the shuffled list without repeats, so it cannot be
      // longer than that list: with 150 codes in use, a draw of 180 gives 150 kerns.
      const int m = kernTable ? std::min(static_cast<int>(rights.size()), rnd_.Between(20, 200)) : rnd_.Between(1, 6);
      for (int i = 0; i < m; ++i) {
        const int right = kernTable ? rights[static_cast<std::size_t>(i)] : RightChar(inUse);
        if (kernTable || rnd_.Chance(65)) {
          records.push_back("(KRN " + Code(right) + " " + DimMaybeAfm(rnd_.Real(-1.5L, 0.8L)) + ")");
        } else {
          const std::string op = LigOp();
          records.push_back("(" + op + " " + Code(right) + " " + Code(AnyInUse()) + ")");
        }
        // A SKIP passes over some of the instructions that follow; now and
        // then over more than there are.
        const int remaining = m - 1 - i;
        // With m = 5 and i = 1, three instructions follow: the usual skip is 0 to 2 and lands on
        // one of them, the rare one is 4 and goes past them.
        if (!kernTable && remaining >= 2 && rnd_.Chance(8))
          records.push_back("(SKIP D " + std::to_string(rnd_.Chance(95) ? rnd_.Below(remaining) : remaining + 1) + ")");
      }
      // Without the STOP the program runs on into the records of the next label.
      if (rnd_.Chance(97)) records.push_back("(STOP)");
    }
    if (rnd_.Chance(12)) {
      records.push_back("(LABEL " + std::string(rnd_.Chance(80) ? "BOUNDARYCHAR" : "BCHAR") + ")");
      const int m = rnd_.Between(1, 4);
      for (int i = 0; i < m; ++i) {
        const int right = RightChar(inUse);
        records.push_back("(KRN " + Code(right) + " " + Dim(rnd_.Real(-1.0L, 0.5L)) + ")");
      }
      records.push_back("(STOP)");
    }
    if (records.empty()) return;
    // One LIGTABLE or two, a LABEL starting each.
    std::size_t cut = records.size();
    // Looks for the first LABEL from the middle on. If there is none, `cut` stays at the end and a
    // single LIGTABLE is written.
    if (rnd_.Chance(12))
      for (std::size_t i = records.size() / 2; i < records.size(); ++i)
        if (records[i].rfind("(LABEL", 0) == 0) {
          cut = i;
          break;
        }
    auto write = [&](std::size_t from, std::size_t to) {
      std::string out = "(LIGTABLE\n";
      for (std::size_t i = from; i < to; ++i) out += "   " + records[i] + "\n";
      return out + "   )";
    };
    ligTable_ = write(0, cut);
    if (cut < records.size()) ligTable_ += "\n" + write(cut, records.size());
  }

  void AddBoundaryChar() {
    // Considers only modes that keep the lower codes as they are, so that the font's boundary code
    // means the same in the virtual font. The first such font that passes the draw decides.
    for (const FontUse& u : uses_)
      if (u.font->boundaryChar && (u.mode == Mode::Full || u.mode == Mode::SevenToSeven) && rnd_.Chance(50)) {
        boundaryCode_ = *u.font->boundaryChar;
        break;
      }
    if (boundaryCode_ < 0 && rnd_.Chance(15)) boundaryCode_ = rnd_.Chance(50) ? AnyInUse() : rnd_.Below(256);
    if (boundaryCode_ >= 0) boundary_ = std::string(rnd_.Chance(85) ? "(BOUNDARYCHAR " : "(BCHAR ") + Code(boundaryCode_) + ")";
  }

  void AddHeader() {
    headerFirst_ = rnd_.Chance(50);
    if (!rnd_.Chance(35)) return;
    std::vector<std::string> items;
    const int source = rnd_.Weighted({60, 28, 8, 4});
    if (source == 1) items.push_back("(FONT " + Slot(RandomUse(false)) + ")");
    if (source == 2) items.push_back("(FILE " + uses_[static_cast<std::size_t>(RandomUse(false))].font->name + ")");
    // Slots 40 to 50 are rarely given to a MAPFONT of the table, so this mostly names a font that
    // is not there.
    if (source == 3) items.push_back("(FONT D " + std::to_string(rnd_.Between(40, 50)) + ")");
    // 10.0 stands in the list twice to be drawn twice as often as the others.
    if (rnd_.Chance(30)) items.push_back("(DESIGNSIZE " + Real(rnd_.Pick(std::vector<long double>{10.0L, 10.0L, 12.0L, 9.0L, 5.0L, 20.0L})) + ")");
    if (rnd_.Chance(12)) items.push_back("(DESIGNUNITS " + Real(rnd_.Pick(std::vector<long double>{1.0L, 1000.0L, 18.0L})) + ")");
    // Texts: mostly short; now and then longer than a TFM header holds.
    static const std::vector<std::string> kSchemes = {
        "TEX TEXT", "MIXED", "TEX TEXT WITH SYMBOLS", "EXTENDED TEX FONT ENCODING - LATIN", "UNSPECIFIED",
        "my own encoding", "TEX TEXT WITH ITALIC LETTERS AND MATH SYMBOLS OF CMSY10",
        "TEX TEXT @+ @ D 40 @+ MODIFIED @ D 41"};
    static const std::vector<std::string> kFamilies = {"CMR", "MIX", "CM MIXED", "ROMITAL",
                                                       "COMPUTER MODERN ROMAN WITH ITALIC LETTERS AND SYMBOLS"};
    if (rnd_.Chance(40)) items.push_back("(CODINGSCHEME " + kSchemes[static_cast<std::size_t>(rnd_.Weighted({30, 15, 10, 15, 10, 10, 6, 4}))] + ")");
    if (rnd_.Chance(40)) items.push_back("(FAMILY " + kFamilies[static_cast<std::size_t>(rnd_.Weighted({30, 20, 20, 20, 6}))] + ")");
    if (rnd_.Chance(25))
      items.push_back("(FACE " + rnd_.Pick(std::vector<std::string>{"F MRR", "F MIR", "F BRR", "O 0", "O 352", "D 20"}) + ")");
    if (rnd_.Chance(15)) items.push_back("(CHECKSUM " + rnd_.Pick(std::vector<std::string>{"O 0", "O 11374260171", "H 1234ABCD"}) + ")");
    if (rnd_.Chance(50)) {
      std::vector<std::string> dims;
      if (rnd_.Chance(50)) dims.push_back("(SLANT " + Real(rnd_.Pick(std::vector<long double>{0.0L, 0.25L, 0.167L, -0.1L})) + ")");
      if (rnd_.Chance(60)) dims.push_back("(SPACE " + Dim(rnd_.Real(2.5L, 4.0L)) + ")");
      if (rnd_.Chance(40)) dims.push_back("(STRETCH " + Dim(rnd_.Real(1.0L, 2.0L)) + ")");
      if (rnd_.Chance(40)) dims.push_back("(SHRINK " + Dim(rnd_.Real(0.5L, 1.2L)) + ")");
      if (rnd_.Chance(50)) dims.push_back("(XHEIGHT " + Dim(rnd_.Real(4.0L, 4.6L)) + ")");
      if (rnd_.Chance(60)) dims.push_back("(QUAD " + Dim(rnd_.Real(9.0L, 11.0L)) + ")");
      if (rnd_.Chance(30)) dims.push_back("(EXTRASPACE " + Dim(rnd_.Real(0.5L, 1.5L)) + ")");
      if (rnd_.Chance(15)) dims.push_back("(DEFAULTRULETHICKNESS " + Dim(rnd_.Real(0.3L, 0.5L)) + ")");
      if (rnd_.Chance(10)) dims.push_back("(AXISHEIGHT " + Dim(rnd_.Real(2.4L, 2.6L)) + ")");
      if (rnd_.Chance(10)) dims.push_back("(NUM1 " + Dim(rnd_.Real(6.0L, 7.0L)) + ")");
      if (rnd_.Chance(3)) dims.push_back("(PARAMETER D 8 " + Dim(6.8L) + ")");
      // Comes in addition to any QUAD above, and at 10 points design size it is 17 or more design
      // sizes, over the limit of 16.
      if (rnd_.Chance(1)) dims.push_back("(QUAD " + Dim(rnd_.Real(170.0L, 250.0L)) + ")");
      if (!dims.empty()) items.push_back(Wrap("(FONTDIMEN", dims, "      "));
    }
    if (rnd_.Chance(3)) items.push_back("(SEVENBITSAFEFLAG)");
    if (!items.empty()) header_ = Wrap("(HEADER", items, "   ");
  }

  std::string IncludeChar() {
    const std::vector<std::string> levels = {"(NOLIGTABLE)", "(LIGDATA)", "(KRNDATA)", "(LIGTABLE)", "(ALLCHAR)"};
    std::string text = "(INCLUDECHAR " + levels[static_cast<std::size_t>(rnd_.Weighted({20, 30, 30, 15, 5}))];
    if (rnd_.Chance(20)) text += rnd_.Chance(50) ? " (NEXTCHAR)" : " (NONEXTCHAR)";
    return text + ")";
  }

  void AddOptions() {
    // These go into the font's own operator; `MapFontText` writes them after name, size and mode.
    for (std::size_t i = 0; i < uses_.size(); ++i) {
      FontUse& u = uses_[i];
      if (rnd_.Chance(20)) u.subs.push_back(IncludeChar());
      if (rnd_.Chance(5)) u.subs.push_back(rnd_.Chance(50) ? "(TRACE)" : "(TRACE D " + std::to_string(rnd_.Between(1, 3)) + ")");
      if (rnd_.Chance(4)) u.subs.push_back("(NOLIGTABLE)");
      if (rnd_.Chance(3)) u.subs.push_back("(LIGTABLE)");
      if (rnd_.Chance(4)) u.subs.push_back("(NEWDISCARD)");
      if (rnd_.Chance(2)) u.subs.push_back("(PHANTOM)");
      if (rnd_.Chance(2)) u.subs.push_back("(NOPHANTOM)");
      // An AUTOTFM rule leaves the glyphs' own characters without a code
      // that takes their metrics, which glymix reports: rare.
      if (rnd_.Chance(1)) u.subs.push_back("(AUTOTFMCHAR " + Slot(RandomUse(false)) + ")");
      else if (rnd_.Chance(1)) u.subs.push_back("(AUTOTFMMAPCHAR " + Slot(RandomUse(false)) + ")");
      if (rnd_.Chance(3)) u.subs.push_back("(AUTOTFMWIDTH)");
      if (rnd_.Chance(4)) u.subs.push_back("(CHECKSUM O 0)");
      if (rnd_.Chance(4)) u.subs.push_back("(TFMINPUT " + u.font->name + (rnd_.Chance(50) ? ".pl)" : ")"));
      if (rnd_.Chance(2)) u.subs.push_back("(FONTAREA fonts)");
    }
    // Ends only the table-wide options; what was added to the fonts above stays.
    if (!rnd_.Chance(35)) return;
    std::vector<std::string> items;
    if (rnd_.Chance(30)) items.push_back(rnd_.Chance(40) ? "(TRACE)" : "(TRACE D " + std::to_string(rnd_.Between(1, 4)) + ")");
    if (rnd_.Chance(35)) items.push_back(IncludeChar());
    if (rnd_.Chance(20)) items.push_back("(SCREEN)");
    if (rnd_.Chance(15)) items.push_back("(NEWDISCARD)");
    if (rnd_.Chance(4)) items.push_back("(NOLIGTABLE)");
    if (rnd_.Chance(2)) items.push_back("(AUTOTFMCHAR " + Slot(RandomUse(false)) + ")");
    else if (rnd_.Chance(1)) items.push_back("(AUTOTFMMAPCHAR " + Slot(RandomUse(false)) + ")");
    if (rnd_.Chance(8)) items.push_back("(AUTOTFMWIDTH)");
    if (rnd_.Chance(2)) items.push_back("(PHANTOM)");
    if (!items.empty()) options_ = Wrap(rnd_.Chance(10) ? "(OPTION" : "(OPTIONS", items, "   ");
  }

  void AddOutputAndTitle() {
    std::vector<std::string> forms;
    if (rnd_.Chance(30)) {
      const std::vector<std::string> kChar = {"(ALLCHAR)", "(ALPHA)", "(ALPHANUM)", "(ALLCODE)"};
      const std::vector<std::string> kNumber = {"(DEC)", "(OCT)", "(HEX)", "(DECIMAL)", "(HEXADECIMAL)", "(OCTAL)"};
      if (rnd_.Chance(70)) forms.push_back(rnd_.Pick(kChar));
      if (rnd_.Chance(70)) forms.push_back(rnd_.Pick(kNumber));
    }
    // Every run also writes the VF and TFM files, to compare with vptovf's.
    forms.push_back("(VF)");
    std::string name = kVplName;
    // OUTPUT gets the name up to the first dot. With no dot in it, the whole name would stay.
    name = name.substr(0, name.find('.'));
    output_ = Wrap("(OUTPUT " + name, forms, "   ");
    if (rnd_.Chance(10)) saveTable_ = rnd_.Chance(50) ? "(SAVETABLE SAVED)" : "(SAVETABLE SAVED (FULL))";
    const std::string a = uses_.empty() ? "cmr10" : uses_[0].font->name;
    const std::string b = uses_.size() < 2 ? "cmti10" : uses_[1].font->name;
    switch (rnd_.Weighted({40, 30, 8, 8, 2, 4, 5, 3, 2})) {
      case 1: vtitle_ = "(VTITLE " + a + " with characters of " + b + ")"; break;
      case 2: vtitle_ = "(VTITLE Mixed font for testing (" + a + " and " + b + "))"; break;
      case 3: vtitle_ = "(VTITLE " + a + " mix, version 1.1 [draft])"; break;
      // The five repeated lines alone pass 255 characters, the most that the length byte of a VF
      // preamble can state, while each line of the table stays short.
      case 4: {
        std::string text = "(VTITLE A virtual font that takes its letters from " + a + "\n";
        for (int i = 0; i < 5; ++i) text += "   and its symbols and its punctuation and its digits from " + b + "\n";
        vtitle_ = text + "   )";
        break;
      }
      case 5: vtitle_ = "(VTITLE)"; break;
      case 6: vtitle_ = "(VTITLE @+ " + a + " @+ @@ D 1 mix)"; break;
      // Parentheses can only be written as string forms.
      case 7: vtitle_ = "(VTITLE " + a + " @+ @ D 40 @+ roman @ D 41 with " + b + ")"; break;
      case 8: vtitle_ = "(VTITLE Parts: @+ 1 @ D 41 " + a + " @+ 2 @ D 41 " + b + ")"; break;
      default: break;
    }
    if (rnd_.Chance(8) && !uses_.empty()) {
      FontUse& u = uses_[static_cast<std::size_t>(RandomUse(false))];
      if (rnd_.Chance(50)) {
        // `nameText` refers to the variable, so the definition has to come earlier in the table;
        // `Emit` puts it ahead of the MAPFONTs.
        variables_ = "(VARIABLE (STRING BASE " + u.font->name + "))";
        u.nameText = "@V BASE";
      } else {
        const long double at = u.font->designSize * rnd_.Pick(std::vector<long double>{0.8L, 1.2L, 1.0L});
        variables_ = rnd_.Chance(50) ? "(VARIABLE (REAL SIZE " + Real(at) + "))"
                                     : "(IF-NDEF SIZE) (VARIABLE (REAL SIZE " + Real(at) + ")) (ENDIF)";
        // Set by hand because the text names the variable and not the number, which `SetFontAt`
        // would write. A FONTAT chosen earlier for this font is replaced.
        u.at = at;
        u.atText = "V SIZE";
      }
    }
    if (rnd_.Chance(40)) opening_ = "(COMMENT A mix of " + a + " and " + b + ", seed " + std::to_string(table_.seed) + ".)";
  }

  // --- writing the table ---

  std::string MapFontText(const FontUse& u) {
    std::vector<std::string> subs;
    subs.push_back(std::string(rnd_.Chance(10) ? "(NAME " : "(FONTNAME ") + u.nameText + ")");
    // Tests the text and not the number, since the text is what is written and may be a variable.
    if (!u.atText.empty()) subs.push_back("(FONTAT " + u.atText + ")");
    if (u.mode != Mode::None) subs.push_back(std::string("(") + ModeName(u.mode) + ")");
    for (const std::string& s : u.subs) subs.push_back(s);
    const std::string head = std::string(rnd_.Chance(10) ? "(FONT D " : "(MAPFONT D ") + std::to_string(u.slot);
    // Half the fonts get one operator to a line, the others are filled like the remaining lists.
    if (rnd_.Chance(50)) {
      std::string out = head;
      for (const std::string& s : subs) out += "\n   " + s;
      return out + "\n   )";
    }
    return Wrap(head, subs, "   ");
  }

  // Puts the pieces in file order and leaves out the empty ones. Some spellings are still drawn
  // here, so the order of these calls also affects the text a seed gives.
  void Emit() {
    std::vector<std::string> parts;
    auto add = [&](const std::string& s) {
      if (!s.empty()) parts.push_back(s);
    };
    add(opening_);
    add(variables_);
    add(output_);
    add(vtitle_);
    if (!unitsAtEnd_) add(unitsText_);
    add(options_);
    for (const FontUse& u : uses_) add(MapFontText(u));
    if (headerFirst_) add(header_);
    add(boundary_);
    for (const std::string& d : discardItems_) add(d);
    add(noAutoAdd_);
    std::size_t marker = 0;
    // Runs one step past the last character, so that a marker recorded after it is written too.
    for (std::size_t i = 0; i <= chars_.size(); ++i) {
      while (marker < markers_.size() && markers_[marker].first == i) add(markers_[marker++].second);
      if (i == chars_.size()) break;
      const CharacterOp& op = chars_[i];
      if (op.subs.empty()) continue;
      add(Wrap(std::string(rnd_.Chance(10) ? "(CHAR " : "(CHARACTER ") + Code(op.code), op.subs, "   "));
    }
    add(ligTable_);
    if (!headerFirst_) add(header_);
    if (unitsAtEnd_) add(unitsText_);
    add(saveTable_);
    // Ends each piece with a line break and appends, so the text must be empty before.
    for (const std::string& p : parts) table_.text += p + "\n";
  }
};

}  // namespace

// The draws index into `fonts`, so a seed gives the same table only with the same fonts in the
// same order. The list is used by reference during this call.
GeneratedTable GenerateTable(std::uint64_t seed, const std::vector<FontSummary>& fonts) {
  return Builder(seed, fonts).Build();
}

}  // namespace glymix_gen
