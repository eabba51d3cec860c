#include "output/proof_sheet.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <vector>

#include "base/number_format.h"
#include "base/property_names.h"
#include "base/text_format.h"
#include "model/skip_walk.h"
#include "model/vocabulary.h"
#include "output/composite_text.h"

namespace glymix {
namespace {

// The sheet's geometry in points; the TeX file's dimensions are set from
// these. A chart cell is kCellWidth wide and kCellHeight high; its glyph
// stands on a baseline with kGlyphAbove of room above and kGlyphBelow
// below, and two label lines follow. Row labels take kEdgeWidth.
constexpr long double kCellWidth = 26.0L;
constexpr long double kCellHeight = 27.0L;
// A third label line, the glyph name, where the font has names.
constexpr long double kNameLineHeight = 5.0L;
constexpr long double kGlyphAbove = 11.0L;
constexpr long double kGlyphBelow = 4.0L;
constexpr long double kEdgeWidth = 22.0L;
constexpr long double kCellRoom = kCellWidth - 2.0L;  // for a glyph or a label line
constexpr long double kLabelSize = 4.5L;              // the largest label size
constexpr long double kSmallestLabel = 2.0L;
constexpr long double kLabelEm = 0.531258L;  // every character of cmtt8, in its em
// A ligature/kern entry, three to a line: the pair in the font in
// kPairWidth, then its instruction.
constexpr long double kEntryWidth = 150.0L;
constexpr long double kPairWidth = 34.0L;
constexpr long double kPairHeight = 30.0L;
constexpr int kEntriesPerLine = 3;
constexpr long double kLineWidth = 469.75L;  // plain TeX's \hsize, 6.5in
constexpr long double kChainHeight = 60.0L;
constexpr long double kSampleHeight = 100.0L;

// The sizes a glyph is set at where it would not fit, in thousandths of
// its own size: steps of one over the square root of two.
constexpr std::array<int, 20> kScaleSteps = {1000, 707, 500, 354, 250, 177, 125, 88, 63, 44,
                                             31,   22,  16,  11,  8,   6,   4,   3,   2,  1};

// A text that shows most ligatures and kerns of a Latin text font.
constexpr const char* kSampleText =
    "Affluent officials shuffled fifty fluffy waffles into the office. ``Quick!'' cried "
    "Ava---a jovial wizard---to the twelve lazy boxers; `Fly,' said Yves. AVATAR, Wolf, "
    "Type, LTa, P.V. 0123456789 (1--2) [3/4] *+= The quick brown fox jumps over the lazy dog?";

bool IsAlphaNum(unsigned char b) {
  return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9');
}

bool IsPrintable(unsigned char b) { return b >= 32 && b <= 126; }

// How many characters a text shows once bytes outside ASCII are written
// as TeX writes them ("^^e9").
std::size_t ShownLength(const std::string& text) {
  std::size_t n = 0;
  for (unsigned char b : text) n += IsPrintable(b) ? 1 : 4;
  return n;
}

// A text in a typewriter font, byte by byte: letters and digits as they
// are, other printable characters by their codes (so that no character of
// it is special to TeX), the rest as TeX shows them ("^^e9"). A break
// between ! or ? and a following ` keeps cmtt's Spanish ligatures out.
// With `breakable` a line may break after any character.
std::string TtText(const std::string& text, bool breakable) {
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  for (unsigned char b : text) {
    if (b == ' ') {
      out += "\\ ";
      continue;
    }
    if (IsAlphaNum(b)) {
      out += static_cast<char>(b);
    } else if (IsPrintable(b)) {
      out += "\\char" + std::to_string(b) + " ";
      if (b == '!' || b == '?') out += "{}";
    } else {
      out += "\\char94 \\char94 ";
      out += kHex[b >> 4];
      out += kHex[b & 15];
    }
    if (breakable) out += "\\pfb ";
  }
  return out;
}

// A code as the number form of OUTPUT writes it, in TeX's notation.
std::string CodeLabel(uint8_t c, OutputNumberForm form) {
  switch (form) {
    case OutputNumberForm::Decimal: return std::to_string(c);
    case OutputNumberForm::Hexadecimal: return "\"" + FormatHex2(c);
    case OutputNumberForm::Octal: break;
  }
  std::string digits = FormatOct3(c);
  digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));
  return "'" + digits;
}

// A dimension for TeX, in points with four places.
std::string Points(long double pt) {
  char text[64];
  std::snprintf(text, sizeof text, "%.4Lfpt", pt);
  return text;
}

// A control sequence name of letters for a small number: a, b, ..., z, ba, ...
std::string Letters(std::size_t n) {
  std::string s;
  do {
    s.insert(s.begin(), static_cast<char>('a' + n % 26));
    n /= 26;
  } while (n != 0);
  return s;
}

// One instruction of the virtual font's ligature/kern program that TeX
// carries out for a pair: the first one for its right character in the
// program of its left one.
struct ProgramPair {
  bool boundaryLeft = false;  // the left side is the beginning of a word
  uint8_t left = 0;
  LigRecord step;
};

// The pairs of the program as the VPL writes it: the boundary program
// behind its label and closed by a STOP, the joined program, the table's
// own records. Ordered by left and right character, the boundary first.
std::vector<ProgramPair> ProgramPairs(const FontModel& m) {
  std::vector<LigRecord> records;
  const auto copy = [&records](const LigList& list) {
    for (const LigRecord* r = list.head; r; r = r->next) records.push_back(*r);
  };
  if (!m.joinedBoundaryList.empty()) {
    LigRecord label;
    label.kind = TLig::LabelBoundary;
    records.push_back(label);
    copy(m.joinedBoundaryList);
    LigRecord stop;
    stop.kind = TLig::Stop;
    records.push_back(stop);
  }
  copy(m.joinedLigList);
  copy(m.settings.ownLigTable);
  for (std::size_t i = 0; i < records.size(); ++i)
    records[i].next = i + 1 < records.size() ? &records[i + 1] : nullptr;

  std::vector<ProgramPair> pairs;
  std::array<bool, 257> entered{};
  for (LigRecord& label : records) {
    if (!IsLabel(label.kind)) continue;
    const bool boundary = label.kind == TLig::LabelBoundary;
    const std::size_t index = boundary ? 256 : label.char1;
    if (entered[index]) continue;  // TeX enters a program at its first label
    entered[index] = true;
    std::array<bool, 256> seen{};
    FollowProgram(&label, false, [&](WalkStep step, const SkipWalk& walk) {
      if (step != WalkStep::Execute) return;
      const LigRecord& r = *walk.Record();
      if (seen[r.char1]) return;
      seen[r.char1] = true;
      ProgramPair p;
      p.boundaryLeft = boundary;
      p.left = boundary ? 0 : label.char1;
      p.step = r;
      p.step.next = nullptr;
      pairs.push_back(p);
    });
  }
  std::stable_sort(pairs.begin(), pairs.end(), [](const ProgramPair& a, const ProgramPair& b) {
    if (a.boundaryLeft != b.boundaryLeft) return a.boundaryLeft;
    if (a.left != b.left) return a.left < b.left;
    return a.step.char1 < b.step.char1;
  });
  return pairs;
}

class ProofWriter {
 public:
  ProofWriter(const FontModel& model, const DateTime& now, LineSink& out)
      : m_(model), s_(model.settings), now_(now), out_(out),
        name_(ProofFontName(model.settings.outputName)), names_(ShowsNames(model)) {}
  void Write();

 private:
  void Line(const std::string& text) { body_.push_back(text); }
  const VirtualChar& Char(uint8_t c) const { return m_.chars[c]; }
  bool Present(uint8_t c) const { return InVirtualFont(Char(c)); }
  long double Pt(long double designUnits) const {
    return designUnits * s_.header.data.designSize / s_.header.data.designUnits;
  }
  long double Wd(uint8_t c) const { return Pt(Char(c).charWd); }
  long double Ht(uint8_t c) const { return std::max(Pt(Char(c).charHt), 0.0L); }
  long double Dp(uint8_t c) const { return std::max(Pt(Char(c).charDp), 0.0L); }
  std::string Code(uint8_t c) const { return CodeLabel(c, s_.outputNumberForm); }
  // The glyph names are shown when the virtual font or a font has them.
  static bool ShowsNames(const FontModel& m) {
    if (m.settings.outputNames) return true;
    for (const FontSlot& slot : m.slots)
      if (slot.glyphNames) return true;
    return false;
  }
  // The name of code c: the virtual font's, else its glyph's in its font.
  std::string GlyphName(uint8_t c) const {
    const std::optional<GlyphNames>& own = m_.settings.outputNames;
    if (own && own->Has(c)) return own->names[c];
    const VirtualChar& e = Char(c);
    if (e.glyph != GlyphSource::Mapped || e.map.font > kMaxFont) return "";
    const std::optional<GlyphNames>& n = m_.slots[e.map.font].glyphNames;
    return n && n->Has(e.map.character) ? n->names[e.map.character] : "";
  }
  std::string SourceFontName(const VirtualChar& e) const {
    return SplitFileName(m_.slots[e.map.font].fontName).name;
  }

  // The scale step at which a glyph of this width and height fits its room.
  static std::size_t FitStep(long double width, long double height, long double widthRoom,
                             long double heightRoom);
  // The font command of the virtual font at a scale step.
  std::string VirtualFont(std::size_t step);
  // A label line in cmtt8 at the largest size, up to kLabelSize, at which
  // it fits a cell.
  std::string Label(const std::string& text);
  // The virtual font's characters set without ligatures and kerns against
  // the word boundary.
  std::string Glyph(const std::string& font, uint8_t c) const {
    return "\\hbox{" + font + "\\noboundary\\char" + std::to_string(c) + "\\noboundary}";
  }

  void Heading();
  void Title();
  void Chart();
  std::string Cell(uint8_t c);
  void Larger();
  void LigKern();
  std::string Entry(const ProgramPair& p);
  void Sample();
  void Preamble();

  const FontModel& m_;
  const RunSettings& s_;
  const DateTime& now_;
  LineSink& out_;
  const std::string name_;
  const bool names_;  // a third label line: the glyph name
  std::vector<std::string> body_;
  std::set<std::size_t> steps_;               // the scale steps the body uses
  std::map<int, std::string> labelFonts_;     // tenths of a point -> font command
  std::vector<ProgramPair> pairs_;
};

std::size_t ProofWriter::FitStep(long double width, long double height, long double widthRoom,
                                 long double heightRoom) {
  for (std::size_t i = 0; i < kScaleSteps.size(); ++i) {
    const long double f = kScaleSteps[i] / 1000.0L;
    if (std::fabs(width) * f <= widthRoom && height * f <= heightRoom) return i;
  }
  return kScaleSteps.size() - 1;
}

// The command of the virtual font at a scale step: \pfv, \pfva, ...
std::string VirtualFontCommand(std::size_t step) {
  return step == 0 ? "\\pfv" : "\\pfv" + Letters(step - 1);
}

std::string ProofWriter::VirtualFont(std::size_t step) {
  steps_.insert(step);
  return VirtualFontCommand(step);
}

std::string ProofWriter::Label(const std::string& text) {
  const long double fit = kCellRoom / (kLabelEm * static_cast<long double>(ShownLength(text)));
  const long double size = std::max(kSmallestLabel, std::min(kLabelSize, fit));
  const int tenths = static_cast<int>(std::floor(size * 10.0L + 1e-9L));
  auto it = labelFonts_.find(tenths);
  if (it == labelFonts_.end())
    it = labelFonts_.emplace(tenths, "\\pfl" + Letters(labelFonts_.size())).first;
  return it->second + " " + TtText(text, false);
}

void ProofWriter::Heading() {
  const FileNameParts parts = SplitFileName(s_.outputName);
  const std::string vpl = parts.name + parts.extension;
  const std::string& n = name_;
  const std::vector<std::string> lines = {
      "% " + n + "-proof.tex: the proof sheet of the virtual font " + n + ", written by glymix.",
      "% TeX must find " + n + ".tfm and " + n + ".vf, either beside this file:",
      s_.writeVf ? std::string("%   (glymix wrote them there, as OUTPUT (VF) or /V asked)")
                 : "%   vptovf " + vpl + " " + n + ".vf " + n + ".tfm",
      "%   tex " + n + "-proof",
      "% or in directories that TEXFONTS (for the TFM) and VFFONTS (for the VF) name:",
      "%   TEXFONTS=DIR: VFFONTS=DIR: tex " + n + "-proof",
      "% Then dvipdfmx " + n + "-proof makes a PDF of it (VFFONTS as for TeX).",
  };
  for (const std::string& line : lines) out_.WriteLine(line);
}

void ProofWriter::Title() {
  const HeaderData& h = s_.header.data;
  Line("\\noindent{\\pftitle Proof sheet of }{\\pfbigtt " + TtText(name_, true) + "}\\par");
  Line("\\medskip");
  Line(std::string("\\pfitem{") + property::kVtitle + "}{\\pftt " + (s_.vTitle.empty() ? "(none)" : TtText(s_.vTitle, true)) + "}");
  std::string size = FormatReal(h.designSize) + "pt";
  if (h.designUnits != 1.0L) size += std::string(" (") + property::kDesignUnits + " R " + FormatReal(h.designUnits) + ")";
  Line("\\pfitem{Design size}{\\pftt " + TtText(size, true) + "}");
  Line("\\pfitem{Coding scheme}{\\pftt " + TtText(h.codingScheme, true) + "}");
  std::string label = "Fonts";
  bool anyFont = false;
  for (int n = 0; n <= kMaxFont; ++n) {
    const FontSlot& slot = m_.slots[static_cast<std::size_t>(n)];
    if (!slot.defined || !slot.used) continue;
    std::string text = "D " + FormatInt(n) + " " + SplitFileName(slot.fontName).name;
    if (!slot.fontArea.empty()) text += std::string(" (") + property::kFontArea + " " + slot.fontArea + ")";
    if (const std::optional<long double> at = MapFontAt(slot, h))
      text += std::string(" (") + property::kFontAt + " R " + FormatReal(*at) + ")";
    Line("\\pfitem{" + label + "}{\\pftt " + TtText(text, true) + "}");
    label.clear();
    anyFont = true;
  }
  if (!anyFont) Line("\\pfitem{Fonts}{\\pftt (none)}");
  int used = 0;
  for (const VirtualChar& e : m_.chars) used += InVirtualFont(e) ? 1 : 0;
  Line("\\pfitem{Codes}{" + std::to_string(used) + " in the font, " + std::to_string(256 - used) +
       " unused (grey)}");
  Line("\\pfitem{Lig/kern pairs}{" + std::to_string(pairs_.size()) + "}");
  Line("\\pfitem{Date}{\\pftt " + TtText(DateText(now_), true) + "}");
}

std::string ProofWriter::Cell(uint8_t c) {
  const VirtualChar& e = Char(c);
  if (!InVirtualFont(e)) return "\\pfu";
  const std::size_t step =
      FitStep(Wd(c), Ht(c) + Dp(c), kCellRoom, kGlyphAbove + kGlyphBelow);
  std::string first, second;
  if (e.phantom) {
    first = Label("phantom");
  } else if (e.glyph == GlyphSource::DviProgram) {
    first = Label("DVI");
  } else {
    first = Label(SourceFontName(e));
    second = Label(IsComposite(e) && !e.composite.placed.empty()
                       ? CompositeLabel(e, [this](uint8_t code) { return Code(code); })
                       : Code(e.map.character));
  }
  const std::string cell = "{" + VirtualFont(step) + "}{" + std::to_string(c) + "}{" + first +
                           "}{" + second + "}";
  if (!names_) return "\\pfc" + cell;
  const std::string name = GlyphName(c);
  return "\\pfcn" + cell + "{" + (name.empty() ? "" : Label(name)) + "}";
}

void ProofWriter::Chart() {
  Line(std::string("\\pfsection{The 256 codes: each glyph with the font and code it comes from") +
       (names_ ? ", and its name" : "") + "}");
  Line("\\centerline{\\vbox{\\offinterlineskip");
  std::string heads = "\\hbox{\\kern\\pfew";
  for (int col = 0; col < 16; ++col) heads += "\\pfh{" + TtText(CodeLabel(col, OutputNumberForm::Octal), false) + "}";
  Line(heads + "}");
  Line("\\pfhr");
  for (int row = 0; row < 16; ++row) {
    const uint8_t first = static_cast<uint8_t>(row * 16);
    Line("\\hbox{\\pfleft{" + TtText("'" + FormatOct3(first), false) + "}%");
    for (int col = 0; col < 16; ++col) Line(Cell(static_cast<uint8_t>(first + col)) + "%");
    Line("\\pfvr\\pfright{" + TtText("\"" + FormatHex2(first).substr(0, 1) + "x", false) + "}}");
    Line("\\pfhr");
  }
  std::string feet = "\\hbox{\\kern\\pfew";
  for (int col = 0; col < 16; ++col)
    feet += "\\pfh{" + TtText("\"" + FormatHex2(static_cast<uint8_t>(col)).substr(1), false) + "}";
  Line(feet + "}}}");
}

// The chains of NEXTLARGER, each with the VARCHAR it ends in, set in the
// font at one size for the whole chain.
void ProofWriter::Larger() {
  std::array<bool, 256> target{};
  for (int c = 0; c < 256; ++c) {
    const VirtualChar& e = Char(static_cast<uint8_t>(c));
    if (InVirtualFont(e) && e.largerKind == LargerKind::NextLarger && e.nextLarger != c)
      target[e.nextLarger] = true;
  }
  std::array<bool, 256> shown{};
  std::vector<std::vector<uint8_t>> chains;
  // Chains from their smallest member first; what is left lies on a cycle.
  for (int pass = 0; pass < 2; ++pass) {
    for (int c = 0; c < 256; ++c) {
      const uint8_t code = static_cast<uint8_t>(c);
      if (shown[code] || !Present(code) || Char(code).largerKind == LargerKind::None) continue;
      if (pass == 0 && target[code]) continue;
      std::vector<uint8_t> chain;
      uint8_t at = code;
      for (;;) {
        chain.push_back(at);
        shown[at] = true;
        const VirtualChar& e = Char(at);
        if (e.largerKind != LargerKind::NextLarger) break;
        if (!Present(e.nextLarger) || shown[e.nextLarger]) break;
        at = e.nextLarger;
      }
      chains.push_back(chain);
    }
  }
  if (chains.empty()) return;
  Line("\\pfsection{Larger sizes: NEXTLARGER chains and VARCHAR pieces}");
  for (const std::vector<uint8_t>& chain : chains) {
    std::string text;
    std::vector<uint8_t> glyphs = chain;
    for (uint8_t c : chain) text += (text.empty() ? "" : " -> ") + Code(c);
    const VirtualChar& last = Char(chain.back());
    if (last.largerKind == LargerKind::NextLarger) {
      text += " -> " + Code(last.nextLarger);
    } else if (last.largerKind == LargerKind::VarChar || last.largerKind == LargerKind::VarCharRep) {
      text += " extensible:";
      const std::pair<const char*, uint8_t> pieces[] = {
          {"top", last.varTop}, {"mid", last.varMid}, {"bot", last.varBot}};
      for (const auto& [what, piece] : pieces) {
        if (piece == 0) continue;  // a piece 0 is none
        text += std::string(" ") + what + " " + Code(piece);
        glyphs.push_back(piece);
      }
      if (last.largerKind == LargerKind::VarCharRep) {
        text += " rep " + Code(last.varRep);
        glyphs.push_back(last.varRep);
      }
    }
    long double height = 0.0L;
    for (uint8_t c : glyphs)
      if (Present(c)) height = std::max(height, Ht(c) + Dp(c));
    const std::string font = VirtualFont(FitStep(0.0L, height, 0.0L, kChainHeight));
    std::string set;
    for (uint8_t c : glyphs)
      if (Present(c)) set += (set.empty() ? "" : "\\hskip6pt ") + Glyph(font, c);
    Line("\\pfchain{" + TtText(text, true) + "}{" + set + "}");
  }
}

std::string ProofWriter::Entry(const ProgramPair& p) {
  const LigRecord& r = p.step;
  const uint8_t right = r.char1;
  std::string text = (p.boundaryLeft ? "bdy" : Code(p.left)) + " " + Code(right) + " ";
  if (r.kind == TLig::Krn) text += std::string(LigKindName(r.kind)) + " " + FormatReal(Pt(r.kern)) + "pt";
  else text += std::string(LigKindName(r.kind)) + " " + Code(r.char2);

  // The pair as TeX sets it: from the beginning of a word for the boundary
  // program, against the end of a word for a right character that is only
  // the boundary character, else between two characters with no boundary.
  std::vector<uint8_t> chars;
  std::string set;
  const bool rightIsBoundary = s_.boundaryCharUsed && right == s_.boundaryChar;
  if (p.boundaryLeft) {
    if (Present(right)) {
      chars = {right};
      set = "\\char" + std::to_string(right) + "\\noboundary";
    }
  } else if (Present(p.left) && Present(right)) {
    chars = {p.left, right};
    set = "\\noboundary\\char" + std::to_string(p.left) + "\\char" + std::to_string(right) +
          "\\noboundary";
  } else if (Present(p.left) && rightIsBoundary) {
    chars = {p.left};
    set = "\\noboundary\\char" + std::to_string(p.left);
  }
  std::string pair;
  if (!chars.empty()) {
    long double width = r.kind == TLig::Krn ? Pt(r.kern) : 0.0L, ht = 0.0L, dp = 0.0L;
    for (uint8_t c : chars) {
      width += Wd(c);
      ht = std::max(ht, Ht(c));
      dp = std::max(dp, Dp(c));
    }
    if (IsLigFamily(r.kind) && Present(r.char2)) {
      width += Wd(r.char2);
      ht = std::max(ht, Ht(r.char2));
      dp = std::max(dp, Dp(r.char2));
    }
    pair = VirtualFont(FitStep(width, ht + dp, kPairWidth, kPairHeight)) + set;
  }
  return "\\pfe{" + pair + "}{" + TtText(text, false) + "}";
}

void ProofWriter::LigKern() {
  if (pairs_.empty()) return;
  Line("\\pfsection{Ligatures and kerns: each pair set in the font, and its instruction}");
  for (std::size_t i = 0; i < pairs_.size(); i += kEntriesPerLine) {
    std::string line = "\\line{";
    for (std::size_t k = 0; k < static_cast<std::size_t>(kEntriesPerLine); ++k) {
      if (k > 0) line += "\\hfil";
      line += i + k < pairs_.size() ? Entry(pairs_[i + k]) : "\\hbox to\\pfentw{}";
    }
    Line(line + "}");
  }
}

// A paragraph of the sample text, without the characters the font lacks,
// at a size at which its longest word takes at most 4/5 of the line.
void ProofWriter::Sample() {
  if (UpperCase(s_.header.data.codingScheme).rfind("TEX MATH", 0) == 0) return;
  std::vector<std::string> words;
  std::string word;
  long double widest = 0.0L, width = 0.0L, ht = 0.0L, dp = 0.0L;
  const std::string text = std::string(kSampleText) + " ";
  for (unsigned char b : text) {
    if (b == ' ') {
      if (!word.empty()) words.push_back(word);
      widest = std::max(widest, width);
      word.clear();
      width = 0.0L;
      continue;
    }
    if (!Present(b)) continue;
    word += static_cast<char>(b);
    width += Wd(b);
    ht = std::max(ht, Ht(b));
    dp = std::max(dp, Dp(b));
  }
  Line("\\pfsection{A sample paragraph}");
  if (words.empty()) {
    Line("\\noindent The font has none of the sample's characters.\\par");
    return;
  }
  const std::size_t step = FitStep(widest, ht + dp, kLineWidth * 0.8L, kSampleHeight);
  std::string setup = "{" + VirtualFont(step) + "\\hyphenchar\\font=-1 ";
  // A font without an interword space gets one of a third of its size.
  if (!s_.fontDimenGiven || s_.header.fontDimen[2] <= 0.0L) {
    const long double size = s_.header.data.designSize * kScaleSteps[step] / 1000.0L;
    setup += "\\spaceskip=" + Points(size / 3.0L) + " plus " + Points(size / 6.0L) + " minus " +
             Points(size / 9.0L) + " ";
  }
  Line(setup + "\\noindent");
  std::string line;
  for (const std::string& w : words) {
    if (!line.empty() && line.size() + w.size() > 72) {
      Line(line);
      line.clear();
    }
    line += (line.empty() ? "" : " ") + w;
  }
  Line(line + "\\par}");
}

void ProofWriter::Preamble() {
  const std::vector<std::string> fixed = {
      "\\raggedbottom \\parindent=0pt \\parskip=0pt \\rightskip=0pt plus 1fil",
      "\\font\\pftitle=cmbx12 \\font\\pfbigtt=cmtt12 \\font\\pfhead=cmbx10",
      "\\font\\pfrm=cmr10 \\font\\pftt=cmtt10 \\font\\pfedge=cmtt10 at 7pt",
      "\\let\\pflist=\\pfedge \\pfrm",
      "\\newdimen\\pfcw \\pfcw=" + Points(kCellWidth) + " % a cell's width",
      "\\newdimen\\pfch \\pfch=" + Points(kCellHeight + (names_ ? kNameLineHeight : 0.0L)) +
          " % a cell's height",
      "\\newdimen\\pfgt \\pfgt=" + Points(kGlyphAbove) + " % the glyph's room above its baseline",
      "\\newdimen\\pfgb \\pfgb=" + Points(kGlyphBelow) + " % and below it",
      "\\newdimen\\pfew \\pfew=" + Points(kEdgeWidth) + " % the width of a row label",
      "\\newdimen\\pfgw \\pfgw=16\\pfcw \\advance\\pfgw 6.8pt % the grid with its 17 rules",
      "\\newdimen\\pfentw \\pfentw=" + Points(kEntryWidth) + " % a ligature/kern entry",
      "\\newdimen\\pfpairw \\pfpairw=" + Points(kPairWidth) + " % its pair",
      "\\newbox\\pfg",
      "\\def\\pfb{\\penalty5000 }",
      "\\def\\pfitem#1#2{\\par\\hangindent=80pt \\hangafter=1 \\noindent",
      "  \\hbox to80pt{\\pfrm#1\\hfil}{#2}\\par}",
      "\\def\\pfsection#1{\\par\\vskip0pt plus60pt\\penalty-200\\vskip0pt plus-60pt",
      "  \\bigskip\\leftline{\\pfhead#1}\\nobreak\\medskip}",
      "% The chart: rows of 16 cells between rules, labelled on every edge.",
      "\\def\\pfvr{\\vrule width.4pt}",
      "\\def\\pfhr{\\moveright\\pfew\\vbox{\\hrule width\\pfgw height.4pt}}",
      "\\def\\pfmidv#1{\\vbox to\\pfch{\\vss\\hbox{\\pfedge#1}\\vss}}",
      "\\def\\pfleft#1{\\hbox to\\pfew{\\hss\\pfmidv{#1}\\kern3pt}}",
      "\\def\\pfright#1{\\hbox to\\pfew{\\kern3pt\\pfmidv{#1}\\hss}}",
      "\\def\\pfh#1{\\kern.4pt\\hbox to\\pfcw{\\hss\\pfedge\\vrule height7pt depth2.5pt width0pt #1\\hss}}",
      "% A cell: the glyph of code #2 in font #1 and the label lines #3 and #4.",
      "% A glyph too tall for its room is centred on it; the cell never grows.",
      "\\def\\pfc#1#2#3#4{\\pfvr\\vbox to\\pfch{\\offinterlineskip",
      "  \\setbox\\pfg=\\hbox{#1\\noboundary\\char#2\\noboundary}\\pfplace",
      "  \\kern\\pfgt\\hbox to\\pfcw{\\hss\\box\\pfg\\hss}\\kern\\pfgb\\kern1pt",
      "  \\pfll{#3}\\pfll{#4}\\vss}}",
      "\\def\\pfll#1{\\hbox to\\pfcw{\\hss\\vrule height3.4pt depth1.1pt width0pt #1\\hss}}",
      "\\def\\pfplace{\\dimen0=\\ht\\pfg \\advance\\dimen0-\\dp\\pfg",
      "  \\ifdim\\ht\\pfg>\\pfgt \\pfcentre \\else\\ifdim\\dp\\pfg>\\pfgb \\pfcentre\\fi\\fi",
      "  \\ht\\pfg=0pt \\dp\\pfg=0pt }",
      "\\def\\pfcentre{\\advance\\dimen0-\\pfgt \\advance\\dimen0\\pfgb \\divide\\dimen0 2",
      "  \\setbox\\pfg=\\hbox{\\lower\\dimen0\\box\\pfg}}",
      "% An unused code: a grey cell.",
      "\\def\\pfu{\\pfvr\\vbox to\\pfch{\\special{color push gray 0.9}",
      "  \\hrule width\\pfcw height\\pfch\\special{color pop}\\vss}}",
      "% A ligature/kern entry: the pair #1 set in the font, its instruction #2.",
      "\\def\\pfe#1#2{\\hbox to\\pfentw{\\hbox to\\pfpairw{#1\\hss}\\kern4pt\\pflist#2\\hss}}",
      "% A chain of larger sizes: its codes #1, its glyphs #2.",
      "\\def\\pfchain#1#2{\\par\\noindent{\\pflist#1}\\par\\nobreak\\smallskip",
      "  \\noindent#2\\par\\medskip}",
  };
  for (const std::string& line : fixed) out_.WriteLine(line);
  if (names_) {
    const std::vector<std::string> named = {
        "% A cell with the glyph name #5 as a third label line.",
        "\\def\\pfcn#1#2#3#4#5{\\pfvr\\vbox to\\pfch{\\offinterlineskip",
        "  \\setbox\\pfg=\\hbox{#1\\noboundary\\char#2\\noboundary}\\pfplace",
        "  \\kern\\pfgt\\hbox to\\pfcw{\\hss\\box\\pfg\\hss}\\kern\\pfgb\\kern1pt",
        "  \\pfll{#3}\\pfll{#4}\\pfll{#5}\\vss}}",
    };
    for (const std::string& line : named) out_.WriteLine(line);
  }
  for (const auto& [tenths, font] : labelFonts_)
    out_.WriteLine("\\font" + font + "=cmtt8 at " + std::to_string(tenths / 10) + "." +
                   std::to_string(tenths % 10) + "pt");
  // The virtual font, at each size the sheet sets it. Its name is read with
  // the characters that are special to plain TeX made ordinary; a name
  // with a blank in it is quoted, as TeX Live's tex takes it.
  out_.WriteLine("\\begingroup");
  out_.WriteLine(
      "\\catcode`\\{=12 \\catcode`\\}=12 \\catcode`\\%=12 \\catcode`\\#=12 \\catcode`\\~=12");
  out_.WriteLine("\\catcode`\\^=12 \\catcode`\\$=12 \\catcode`\\&=12 \\catcode`\\_=12");
  for (std::size_t step : steps_) {
    const std::string font = VirtualFontCommand(step);
    const bool blank = name_.find(' ') != std::string::npos;
    std::string line = "\\global\\font" + font + "=" + (blank ? "\"" + name_ + "\"" : name_);
    if (step != 0) line += " scaled " + std::to_string(kScaleSteps[step]);
    out_.WriteLine(line + "\\relax");
  }
  out_.WriteLine("\\endgroup");
}

void ProofWriter::Write() {
  pairs_ = ProgramPairs(m_);
  VirtualFont(0);
  Title();
  Chart();
  Larger();
  LigKern();
  Sample();
  Heading();
  Preamble();
  for (const std::string& line : body_) out_.WriteLine(line);
  out_.WriteLine("\\bye");
}

}  // namespace

std::string ProofSheetFileName(const std::string& vplName) {
  return FileBeside(vplName, "-proof.tex");
}

std::string ProofFontName(const std::string& vplName) { return SplitFileName(vplName).name; }

void WriteProofSheet(const FontModel& model, const DateTime& now, LineSink& out) {
  ProofWriter(model, now, out).Write();
}

}  // namespace glymix
