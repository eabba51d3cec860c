/*
 * Builds random VPL texts from a seed, as input for comparing two compilers. A generator first
 * settles which codes exist and how each is tagged, then writes header properties, font list,
 * characters and ligature table from that plan, so that most references hit something real. All
 * choices come from one random stream and the text grows in one string, so adding, removing or
 * moving a draw changes what later draws give for the same seed. Damaged texts start from such a
 * text and have random bytes and numbers worked into them.
 */
#include "vpl_generator.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace glymix_vptovf {

namespace {

// A small generator of its own, so that a seed gives the same text with
// every standard library.
class Rng {
 public:
  // The + 1 keeps seed 0 from giving a zero state, which the shifts and xors of Next would never
  // leave.
  explicit Rng(uint32_t seed) : s_(seed * 0x9E3779B97F4A7C15ull + 1) {}
  uint32_t Next() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 7;
    s_ ^= s_ << 17;
    return static_cast<uint32_t>(s_ >> 11);
  }
  // Gives 0 to n - 1. For n of 0 or less it returns 0 without drawing, so the stream does not
  // advance.
  int Below(int n) { return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<uint32_t>(n)); }
  // Both ends can come up: Between(1, 3) is 1 + Below(3).
  int Between(int lo, int hi) { return lo + Below(hi - lo + 1); }
  bool Chance(int percent) { return Below(100) < percent; }

 private:
  uint64_t s_;
};

class VplGenerator {
 public:
  // An object is good for one text: out_, the pools and the plan are not reset by Generate.
  explicit VplGenerator(uint32_t seed) : r_(seed) {}

  std::string Generate() {
    eol_ = r_.Chance(50) ? "\r\n" : "\n";
    // About one text in seven gets faults. A count above 0 also permits late DESIGNUNITS and
    // PUSHes left open, so texts with a count of 0 are free of those.
    faults_ = r_.Chance(15) ? r_.Between(1, 3) : 0;
    designUnits_ = 1.0;
    // Has to come before PlanTags, which picks from chars_ and would have nothing to pick from in
    // an empty list.
    ChooseCharacters();
    PlanTags();

    if (r_.Chance(40)) Line(0, "(VTITLE " + Words(r_.Between(1, 8)) + ")");
    if (r_.Chance(50)) Line(0, "(FAMILY " + Word() + ")");
    if (r_.Chance(40)) Line(0, "(CODINGSCHEME " + Words(r_.Between(1, 3)) + ")");
    if (r_.Chance(40)) Line(0, r_.Chance(50) ? "(FACE F " + Face() + ")" : "(FACE O " + Octal(r_.Below(18)) + ")");
    if (r_.Chance(50)) Line(0, "(CHECKSUM O " + Octal(r_.Next()) + ")");
    if (r_.Chance(30)) Line(0, "(DESIGNSIZE " + RealText(r_.Between(1, 40), 3, false) + ")");
    bool lateUnits = false;
    if (r_.Chance(30)) {
      static const char* const units[] = {"R 1000.0", "R 18", "D 2", "R 0.5", "R 2.5", "R 1.2345678",
                                          "R 600", "R 3.3333333"};
      std::string u = units[r_.Below(8)];
      // Skips the letter and blank and reads the number, so "R 18" sets 18; later dimensions are
      // scaled by it.
      std::sscanf(u.c_str() + 2, "%lf", &designUnits_);
      // In a late case designUnits_ is already changed, so FONTDIMEN and MAPFONT values are scaled
      // to units that the text declares after them.
      lateUnits = faults_ > 0 && r_.Chance(30);
      if (!lateUnits) Line(0, "(DESIGNUNITS " + u + ")");
      else unitsText_ = u;
    }
    if (r_.Chance(20)) Line(0, "(SEVENBITSAFEFLAG " + std::string(r_.Chance(50) ? "TRUE" : "FALSE") + ")");
    if (r_.Chance(15)) Line(0, "(HEADER D " + std::to_string(r_.Between(18, 30)) + " O " + Octal(r_.Next()) + ")");
    if (r_.Chance(60)) FontDimen();
    if (bcharMode_ > 0) Line(0, "(BOUNDARYCHAR " + Code(bchar_) + ")");
    // Fills fontNumbers_, from which the MAP lists of Characters take their SELECTFONT numbers.
    MapFonts();
    if (lateUnits) Line(0, "(DESIGNUNITS " + unitsText_ + ")");

    bool ligFirst = r_.Chance(80);
    if (ligFirst) LigTable();
    Characters();
    if (!ligFirst) LigTable();
    // Must stay last, since one of the faults ends the text in the middle of a character.
    Faults();
    return out_;
  }

 private:
  void Line(int level, const std::string& s) { out_ += std::string(3 * level, ' ') + s + eol_; }

  std::string Octal(uint32_t v) {
    char b[16];
    std::snprintf(b, sizeof b, "%o", v);
    return b;
  }

  std::string Word() {
    std::string w;
    int n = r_.Between(1, 10);
    for (int i = 0; i < n; ++i) w += static_cast<char>(r_.Chance(70) ? 'A' + r_.Below(26) : 'a' + r_.Below(26));
    return w;
  }
  std::string Words(int n) {
    std::string s = Word();
    for (int i = 1; i < n; ++i) s.append(" ").append(Word());
    return s;
  }
  std::string Face() {
    static const char* const f[] = {"MRR", "MIR", "BRR", "BIR", "LRR", "LIR", "MRC", "MIC", "BRC",
                                    "BIC", "LRC", "LIC", "MRE", "MIE", "BRE", "BIE", "LRE", "LIE"};
    return f[r_.Below(18)];
  }

  // A character code in one of the forms a VPL may use.
  std::string Code(int c) {
    // The C form cannot carry blanks, parentheses or unprintable codes; those fall through to
    // octal. Code 65 may come out as C A, D 65, H 41 or O 101.
    int form = r_.Below(4);
    if (form == 0 && c > 32 && c < 127 && c != '(' && c != ')') return std::string("C ") + static_cast<char>(c);
    if (form == 1) return "D " + std::to_string(c);
    if (form == 2) {
      char b[8];
      std::snprintf(b, sizeof b, "H %X", c);
      return b;
    }
    return "O " + Octal(static_cast<uint32_t>(c));
  }

  // A real in decimal text: |value| below maxInt+1, up to `digits`
  // fraction digits (sometimes more than vptovf reads).
  std::string RealText(int maxInt, int digits, bool mayBeNegative) {
    std::string s = r_.Chance(15) ? "D " : "R ";
    if (mayBeNegative && r_.Chance(15)) s += "-";
    // After D a whole number follows, so `digits` has no effect on this branch.
    if (s[0] == 'D') return s + std::to_string(r_.Below(maxInt + 1));
    s += std::to_string(r_.Below(maxInt + 1));
    int n = r_.Between(0, digits);
    // A point may stand without digits after it, as in "R 3.", and a whole number may lack the
    // point.
    if (n > 0 || r_.Chance(50)) s += ".";
    for (int i = 0; i < n; ++i) s += static_cast<char>('0' + r_.Below(10));
    return s;
  }

  // A dimension of `kind` in design units.
  std::string Dimension(int kind) {
    // Indexed by kind: 0 width, 1 height, 2 depth, 3 italic correction, in design sizes.
    static const double typical[4] = {1.2, 0.9, 0.3, 0.15};
    double v = typical[kind] * designUnits_ * (r_.Below(1000000) / 1000000.0);
    if (r_.Chance(kind == 0 ? 3 : 8)) v = -v;
    if (r_.Chance(1)) v = (r_.Chance(50) ? 17.0 : 30.0) * designUnits_;  // too large for a TFM file
    // Keeps the number within what an R value can hold. With 1000 design units the oversized 17.0
    // becomes 17000 and then 1000, which is a single design size and no longer too large.
    if (v >= 2047 || v <= -2047) v = 1000;
    char b[40];
    std::snprintf(b, sizeof b, "R %.7f", v);
    std::string s = b;
    while (s.back() == '0' && r_.Chance(60)) s.pop_back();
    return s;
  }

  // Characters share values from a small pool. Its 12 heights or depths stay below the 15 nonzero
  // ones a TFM file can hold, and its 60 widths below 255, so no rounding is needed unless many_
  // is set.
  std::string PooledDimension(int kind) {
    if (many_[kind]) return Dimension(kind);  // more distinct values than a TFM file holds
    std::vector<std::string>& pool = pools_[kind];
    if (pool.empty()) {
      int n = r_.Between(1, kind == 0 ? 60 : 12);
      for (int i = 0; i < n; ++i) pool.push_back(Dimension(kind));
    }
    return pool[r_.Below(static_cast<int>(pool.size()))];
  }

  void ChooseCharacters() {
    int n;
    int size = r_.Below(10);
    if (size < 5)
      n = r_.Between(1, 30);
    else if (size < 8)
      n = r_.Between(30, 120);
    else
      n = r_.Between(120, 256);
    for (int k = 0; k < 4; ++k) many_[k] = r_.Chance(k == 0 ? 8 : 30);
    // More than 255 widths: many characters, each with two CHARWDs (the
    // first stays in the width list, unused).
    twoWidths_ = many_[0];
    // At least 140 characters with two widths each give 280 values, enough to pass 255.
    if (many_[0]) n = r_.Between(140, 256);
    std::vector<int> all(256);
    for (int i = 0; i < 256; ++i) all[i] = i;
    // A Fisher-Yates shuffle written out, because the standard does not fix how std::shuffle uses
    // its generator.
    for (int i = 255; i > 0; --i) std::swap(all[i], all[r_.Below(i + 1)]);
    chars_.assign(all.begin(), all.begin() + n);
    std::sort(chars_.begin(), chars_.end());
    for (int c : chars_) exists_[c] = true;
  }

  int SomeChar() { return chars_[r_.Below(static_cast<int>(chars_.size()))]; }
  // Mostly a character of the font, sometimes any code.
  int Referenced() { return r_.Chance(97) ? SomeChar() : r_.Below(256); }

  void PlanTags() {
    // The boundary character: none, a character of the font, or another code.
    bcharMode_ = r_.Below(3);
    if (bcharMode_ == 1) bchar_ = SomeChar();
    if (bcharMode_ == 2) {
      // Draws until the code is not in the font. The size test ends the loop when all 256 codes
      // exist and no free one could be found.
      do bchar_ = r_.Below(256);
      while (exists_[bchar_] && chars_.size() < 256);
    }
    for (int c : chars_) {
      int t = r_.Below(100);
      if (t < 10) tag_[c] = 2;       // NEXTLARGER
      else if (t < 14) tag_[c] = 3;  // VARCHAR
      else if (t < 14 + ligShare()) tag_[c] = 1;
    }
    // A deliberate NEXTLARGER cycle now and then.
    if (chars_.size() >= 2 && r_.Chance(15)) {
      int a = SomeChar(), b = SomeChar();
      // Overrides whatever tag was planned. a and b may be the same character, which then is its
      // own NEXTLARGER, a cycle of one.
      tag_[a] = 2;
      tag_[b] = 2;
      larger_[a] = b;
      larger_[b] = a;
      fixedLarger_[a] = fixedLarger_[b] = true;
    }
  }
  // Drawn at the first call and then kept, so one share holds for the whole font; -1 means not
  // drawn yet. A share of 0 leaves the font without character labels.
  int ligShare() {
    if (ligShare_ < 0) ligShare_ = r_.Chance(20) ? 0 : r_.Between(10, 80);
    return ligShare_;
  }

  void FontDimen() {
    Line(0, "(FONTDIMEN");
    static const char* const names[] = {"SLANT", "SPACE", "STRETCH", "SHRINK", "XHEIGHT", "QUAD", "EXTRASPACE",
                                        "NUM1", "DENOM2", "SUP3", "SUBDROP", "AXISHEIGHT", "DEFAULTRULETHICKNESS",
                                        "BIGOPSPACING5"};
    int n = r_.Between(1, 8);
    for (int i = 0; i < n; ++i) {
      int which = r_.Below(14);
      // SLANT, entry 0, is a plain ratio and is not scaled by the design units as the other
      // parameters are.
      std::string v = which == 0 ? RealText(r_.Chance(5) ? 1500 : 0, 7, true) : Dimension(1);
      Line(1, std::string("(") + names[which] + " " + v + ")");
    }
    if (r_.Chance(30)) Line(1, "(PARAMETER D " + std::to_string(r_.Between(1, 40)) + " " + Dimension(0) + ")");
    Line(1, ")");
  }

  void MapFonts() {
    // DVI has one-byte selections for fonts 0 to 63, so up to 70 fonts also reach the longer form.
    int n = r_.Chance(10) ? 0 : r_.Between(1, r_.Chance(10) ? 70 : 4);
    for (int i = 0; i < n; ++i) {
      int number = r_.Chance(70) ? i : r_.Between(0, 300);
      fontNumbers_.push_back(number);
      Line(0, "(MAPFONT D " + std::to_string(number));
      if (r_.Chance(90)) Line(1, "(FONTNAME " + Word() + ")");
      if (r_.Chance(10)) Line(1, "(FONTAREA " + Word() + ")");
      if (r_.Chance(70)) Line(1, "(FONTCHECKSUM O " + Octal(r_.Next()) + ")");
      if (r_.Chance(50)) Line(1, "(FONTAT " + RealText(static_cast<int>(2 * designUnits_), 7, false) + ")");
      if (r_.Chance(60)) Line(1, "(FONTDSIZE " + RealText(20, 7, false) + ")");
      Line(1, ")");
    }
  }

  std::string Move() {
    static const char* const moves[] = {"MOVERIGHT", "MOVELEFT", "MOVEUP", "MOVEDOWN"};
    // Repeated amounts give the w/x/y/z forms.
    if (moveAmounts_.empty() || r_.Chance(40)) {
      double v = designUnits_ * (r_.Below(2000000) / 1000000.0) * (r_.Chance(5) ? 400 : 1);
      // Stays below 2048, the bound of R values, when large units meet the factor of 400.
      if (v > 2000) v = 2000;
      char b[40];
      std::snprintf(b, sizeof b, "R %.7f", v);
      moveAmounts_.push_back(b);
    }
    return std::string("(") + moves[r_.Below(4)] + " " + moveAmounts_[r_.Below(static_cast<int>(moveAmounts_.size()))] +
           ")";
  }

  // depth is the number of PUSHes open in the caller's MAP. A choice that cannot be used falls to
  // the next one: without fonts a SELECTFONT becomes a SETRULE, and a POP at depth 0 becomes a
  // SPECIAL.
  std::string MapCommand(int& depth) {
    int k = r_.Below(100);
    if (k < 30) return "(SETCHAR " + Code(r_.Below(256)) + ")";
    if (k < 45) return Move();
    if (k < 52 && !fontNumbers_.empty())
      return "(SELECTFONT D " + std::to_string(fontNumbers_[r_.Below(static_cast<int>(fontNumbers_.size()))]) + ")";
    if (k < 58) return "(SETRULE " + Dimension(1) + " " + Dimension(0) + ")";
    if (k < 68) {
      ++depth;
      return "(PUSH)";
    }
    if (k < 78 && depth > 0) {
      --depth;
      return "(POP)";
    }
    if (k < 82) {
      std::string t = Words(r_.Chance(10) ? r_.Between(40, 90) : r_.Between(1, 6));
      return "(SPECIAL " + t + ")";
    }
    if (k < 85) {
      std::string h;
      // 500 to 600 digits are 250 to 300 bytes, on both sides of the 255 that a one-byte length
      // can hold.
      int n = r_.Chance(10) ? r_.Between(500, 600) : r_.Between(1, 12);
      for (int i = 0; i < n; ++i) h += "0123456789ABCDEF"[r_.Below(16)];
      if (r_.Chance(50) && h.size() > 1) h.pop_back();
      return "(SPECIALHEX " + h + ")";
    }
    return "(COMMENT a map comment)";
  }

  void Map(int level) {
    std::string line = "(MAP";
    int depth = 0;
    int n = r_.Between(0, r_.Chance(10) ? 40 : 6);
    if (!fontNumbers_.empty() && r_.Chance(60))
      line += " (SELECTFONT D " + std::to_string(fontNumbers_[r_.Below(static_cast<int>(fontNumbers_.size()))]) + ")";
    for (int i = 0; i < n; ++i) line.append(" ").append(MapCommand(depth));
    // Mostly balanced; vptovf supplies the missing POPs of the others.
    if (faults_ == 0 || r_.Chance(50))
      while (depth-- > 0) line += " (POP)";
    Line(level, line + ")");
  }

  void Characters() {
    std::vector<int> order = chars_;
    if (r_.Chance(20)) std::reverse(order.begin(), order.end());
    for (int c : order) {
      Line(0, "(CHARACTER " + Code(c));
      Line(1, "(CHARWD " + PooledDimension(0) + ")");
      if (twoWidths_) Line(1, "(CHARWD " + PooledDimension(0) + ")");
      if (r_.Chance(80)) Line(1, "(CHARHT " + PooledDimension(1) + ")");
      if (r_.Chance(50)) Line(1, "(CHARDP " + PooledDimension(2) + ")");
      if (r_.Chance(many_[3] ? 90 : 30)) Line(1, "(CHARIC " + PooledDimension(3) + ")");
      if (tag_[c] == 2) {
        // Characters of the planned cycle keep their partner; a new draw here would break the
        // cycle.
        if (!fixedLarger_[c]) larger_[c] = Referenced();
        Line(1, "(NEXTLARGER " + Code(larger_[c]) + ")");
      } else if (tag_[c] == 3) {
        Line(1, "(VARCHAR");
        if (r_.Chance(60)) Line(2, "(TOP " + Code(Referenced()) + ")");
        if (r_.Chance(40)) Line(2, "(MID " + Code(Referenced()) + ")");
        if (r_.Chance(60)) Line(2, "(BOT " + Code(Referenced()) + ")");
        Line(2, "(REP " + Code(r_.Chance(95) ? Referenced() : 0) + ")");
        Line(2, ")");
      }
      if (r_.Chance(60)) Map(1);
      if (r_.Chance(3)) Line(1, "(COMMENT a character comment)");
      Line(1, ")");
    }
  }

  std::string Kern() {
    if (kerns_.empty() || r_.Chance(30)) kerns_.push_back(RealText(r_.Chance(3) ? 40 : 0, 7, true));
    return kerns_[r_.Below(static_cast<int>(kerns_.size()))];
  }

  // The right character of a step: mostly one of the font, sometimes the
  // boundary character.
  int Right() {
    if (bcharMode_ > 0 && r_.Chance(10)) return bchar_;
    return Referenced();
  }

  std::string Step() {
    if (r_.Chance(45)) return "(KRN " + Code(Right()) + " " + Kern() + ")";
    // The first seven entries are plain ligatures or forms that move on past kept characters. The
    // last four are drawn only in loop-prone texts, so their place in the list matters to the 7
    // below.
    static const char* const ligs[] = {"LIG", "LIG", "LIG", "LIG", "/LIG>", "LIG/>", "/LIG/>>", "LIG/",
                                       "/LIG", "/LIG/", "/LIG/>"};
    int form = loopProne_ ? r_.Below(11) : r_.Below(7);
    return std::string("(") + ligs[form] + " " + Code(Right()) + " " + Code(Referenced()) + ")";
  }

  void LigTable() {
    std::vector<int> labelled;
    for (int c : chars_)
      if (tag_[c] == 1) labelled.push_back(c);
    bool boundaryLabel = r_.Chance(bcharMode_ > 0 ? 60 : 15);
    // With nothing to label there is mostly no table, and one time in ten an empty one.
    if (labelled.empty() && !boundaryLabel && !r_.Chance(10)) return;
    loopProne_ = r_.Chance(15);
    loopCase_ = r_.Chance(10);
    // Long programs put labels beyond step 255.
    int maxSteps = r_.Chance(25) ? 30 : 6;
    if (r_.Chance(20)) std::reverse(labelled.begin(), labelled.end());
    Line(0, "(LIGTABLE");
    size_t i = 0;
    bool boundaryDone = !boundaryLabel;
    // Ends because each pass writes at least one label: when the characters run out, the boundary
    // label is forced.
    while (i < labelled.size() || !boundaryDone) {
      // One program and the labels that share it.
      if (!boundaryDone && (i == labelled.size() || r_.Chance(20))) {
        Line(1, "(LABEL BOUNDARYCHAR)");
        boundaryDone = true;
      }
      int shared = r_.Chance(20) ? r_.Between(1, 3) : 1;
      for (int k = 0; k < shared && i < labelled.size(); ++k) Line(1, "(LABEL " + Code(labelled[i++]) + ")");
      if (loopCase_ && i > 0 && r_.Chance(30)) {
        // A deliberate loop: x y gives x again before y, for ever.
        int x = labelled[i - 1];
        Line(1, "(LIG/ " + Code(Referenced()) + " " + Code(x) + ")");
      }
      int n = r_.Between(1, maxSteps);
      for (int s = 0; s < n; ++s) {
        Line(1, Step());
        if (s + 1 < n && r_.Chance(8)) {
          // The small range stays inside the program: with n = 6 and s = 0 it goes up to 4, which
          // lands on the last step. The large one runs past this program, since n is at most 30.
          int skip = maxSteps >= 30 && r_.Chance(30) ? r_.Between(120, 127) : r_.Between(0, n - s - 2);
          Line(1, "(SKIP D " + std::to_string(skip) + ")");
        }
      }
      // Without STOP the program runs on into the steps of the next label.
      if (r_.Chance(85)) Line(1, "(STOP)");
      if (r_.Chance(3)) Line(1, "(COMMENT a lig comment)");
    }
    Line(1, ")");
  }

  void Faults() {
    static const char* const faults[] = {
        "(UNKNOWNPROPERTY D 1)",
        "junk outside",
        "(CHARACTER D 300 (CHARWD R 1))",
        "(CHARACTER C \t (CHARWD R 0.5))",
        "(LIGTABLE (LABEL D 1) (STOP))",
        "(LIGTABLE (LABEL D 2) (KRN D 2 R 0.1) (SKIP D 130))",
        "(CHARACTER D 5 (NEXTLARGER D 6) (VARCHAR (REP D 5)))",
        "(CHARACTER D 7 (MAP (SELECTFONT D 999) (SETCHAR D 7)))",
        "(CHARACTER D 8 (MAP (PUSH) (PUSH) (SETCHAR D 8)))",
        "))",
        "(CHARACTER D 9 (CHARWD R 3000))",
        "(FONTDIMEN (PARAMETER D 0 R 1))",
        "(CHARACTER C ( (CHARWD R 1))",
        "(character d 10 (charwd r 0.25) (charht r 0.125))",
        "(DESIGNSIZE R 0.5)",
        "(CHARACTER D 11 (CHARWD R 2047.99999999))",
        "(FACE F XYZ)",
        "(HEADER D 3 O 7)",
        "(CHECKSUM H 1FFFFFFFF)",
        "(MAPFONT D 1 (FONTNAME abc) (FONTAT D 1) (FOO))",
        "(CHARACTER D 12 (MAP (SPECIALHEX 41 4G 42)))",
        "(LIGTABLE (STOP) (LABEL D 13) (LIG D 13 D 13) (STOP))",
        "(CHARACTER D 14 (CHARWD R 0.5) (MAP (POP)))",
        "(CHARACTER D 15 (CHARWD R 0.5)\n  (CHARHT R 0.1))",
        "(FAMILY AVERYVERYLONGFAMILYNAMEINDEED)",
        "(CHARACTER D 16 (CHARWD R 1.5) (CHARHT R 0.5)",
    };
    for (int k = 0; k < faults_; ++k) {
      const char* f = faults[r_.Below(sizeof faults / sizeof faults[0])];
      std::string s(f);
      // Has to match the last entry of the table letter for letter; if one is changed alone, the
      // unfinished character would be closed off with a line end like the other faults.
      if (s == "(CHARACTER D 16 (CHARWD R 1.5) (CHARHT R 0.5)") {
        out_ += s;  // the file ends inside the character
        return;
      }
      Line(0, s);
    }
  }

  Rng r_;
  std::string out_;
  std::string eol_;
  int faults_ = 0;
  double designUnits_ = 1.0;
  std::string unitsText_;
  std::vector<int> chars_;
  bool exists_[256] = {};
  // 0 for none, 1 for a label in the LIGTABLE, 2 for NEXTLARGER, 3 for VARCHAR.
  int tag_[256] = {};
  int larger_[256] = {};
  bool fixedLarger_[256] = {};
  bool many_[4] = {};
  bool twoWidths_ = false;
  std::vector<std::string> pools_[4];
  // 0 for no boundary character, 1 for one of the font, 2 for a code drawn from outside it.
  int bcharMode_ = 0;
  int bchar_ = 0;
  int ligShare_ = -1;
  bool loopProne_ = false;  // LIG forms that keep characters, which may loop
  bool loopCase_ = false;   // a deliberate loop
  std::vector<int> fontNumbers_;
  std::vector<std::string> moveAmounts_;
  std::vector<std::string> kerns_;
};

}  // namespace

std::string GenerateVpl(uint32_t seed) { return VplGenerator(seed).Generate(); }

std::string DamagedVpl(uint32_t seed) {
  // The changed seed gives the damages a stream of their own, and the base text is made from a
  // number drawn out of it, not from `seed` itself.
  Rng r(seed ^ 0x5A5A5A5Au);
  std::string v = GenerateVpl(r.Next());
  if (v.size() > 20000) v.resize(20000);
  static const char kBytes[] = "()()  \n\r\tABCDEFGHIJKLMNOPQRSTUVWXYZabcxyz0123456789.-+/>\"'\x01\x80\xff";
  // Numbers at or past the limits of codes, reals and 32 bits, each with a leading blank so that
  // it can go in front of another blank.
  static const char* const kNumbers[] = {" R 2048", " D 255", " D 256", " R -1", " O 400", " D 4294967296",
                                         " R 2047.9999999", " H FF"};
  // The - 1 leaves out the zero that ends the literal. Parentheses and blanks occur twice in it
  // and so come up more often.
  auto someByte = [&] { return kBytes[r.Below(static_cast<int>(sizeof kBytes) - 1)]; };
  int damages = r.Between(1, 6);
  // Erasing can use up a short text, and an empty one has no position to damage.
  for (int k = 0; k < damages && !v.empty(); ++k) {
    size_t p = static_cast<size_t>(r.Below(static_cast<int>(v.size())));
    switch (r.Below(4)) {
      case 0: v.erase(p, static_cast<size_t>(r.Between(1, 5))); break;
      case 1:
        for (int i = r.Between(1, 4); i > 0; --i) v.insert(v.begin() + static_cast<long>(p), someByte());
        break;
      case 2: v[p] = someByte(); break;
      default: {
        size_t blank = v.find(' ', p);
        // Put before the next blank, the number becomes an extra or earlier argument: "(CHARWD R
        // 0.5)" may turn into "(CHARWD R 2048 R 0.5)". Without a blank after p this damage is
        // dropped.
        if (blank != std::string::npos) v.insert(blank, kNumbers[r.Below(8)]);
        break;
      }
    }
  }
  // The + 1 lets the full length come up as well as 0, so the result may be empty.
  if (r.Chance(10)) v.resize(static_cast<size_t>(r.Below(static_cast<int>(v.size()) + 1)));
  return v;
}

}  // namespace glymix_vptovf
