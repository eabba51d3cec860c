/*
 * Rewrites the font model in place so that its texts and numbers are ones vptovf reads back as
 * they were written. PrepareOutput drives it: LIGTABLE corrections come first, then header and
 * texts, then the numbers, which share one RangeCheck built on the design units of the header. A
 * character built from DVI commands passes through three steps that depend on each other: its list
 * is balanced, its box is derived from the balanced list, and the box is then held to the same
 * limits as a given one. PositionScope objects tie the reports to the input position of the value
 * being corrected.
 */
#include "engine/output_preparation.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/limits.h"
#include "base/number_format.h"
#include "engine/output_lig_check.h"
#include "vplcompiler/vpl_real.h"
#include "vplcompiler/vpl_text.h"
#include "model/vocabulary.h"

namespace glymix {
namespace {

void CorrectFace(Reporter& report, HeaderData& header) {
  if (header.face >= 0) return;
  // The message quotes the bad value, so it has to be built before the face is overwritten.
  report.Report(Message::Warning("Font Face < 0 : " + FormatInt(header.face))
                    .Then("Font Face is set to 0"));
  header.face = 0;
}

// The boundary program has its own list and its own label line; vptovf
// would take a second LABEL BOUNDARYCHAR as the start of that program.
void CheckNoBoundaryLabels(Reporter& report, const LigList& list) {
  // A label found here is only reported, one message for each; the record stays in the list.
  for (const LigRecord* r = list.head; r; r = r->next)
    if (r->kind == TLig::LabelBoundary)
      report.Report(Message::Error("LABEL BOUNDARYCHAR appears").Internal());
}

// Selects both the fitting routine and the wording of the report: a HeaderString is told about
// parentheses as such, a Property only about unbalanced ones.
enum class TextKind : uint8_t { Property, HeaderString };

// Texts: what vptovf cannot take is left out, with an error.
void FitText(Reporter& report, const std::string& name, std::string& text, std::size_t limit,
             TextKind kind) {
  const vpl::FittedText fitted = kind == TextKind::HeaderString
                                     ? vpl::FitHeaderString(text, limit)
                                     : vpl::FitPropertyText(text, limit);
  // An unchanged text ends here without a message. Past this point the text differs, and the flags
  // of the fitted result decide whether that is an error, a warning or a silent change.
  if (fitted.text == text) return;
  std::vector<std::string> what;
  if (fitted.droppedBytes) what.push_back("characters other than printable ASCII");
  if (fitted.droppedParens)
    what.push_back(kind == TextKind::HeaderString ? "parentheses" : "unbalanced parentheses");
  if (fitted.cut) what.push_back("more than " + FormatInt(static_cast<int32_t>(limit)) +
                                 " characters");
  if (what.empty()) {
    // Nothing lost: vptovf would only have changed the case (or skipped
    // the leading blanks).
    if (fitted.upperCased)
      report.Report(Message::Warning(name + " has lower-case letters, which vptovf turns into "
                                            "capitals")
                        .Then(name + " is written as \"" + fitted.text + "\""));
    // Reached with or without the warning: a change that neither lost anything nor altered the
    // case is stored silently.
    text = fitted.text;
    return;
  }
  std::string list;
  // Two losses are joined as "a and b", three as "a, b and c".
  for (std::size_t i = 0; i < what.size(); ++i)
    list += (i == 0 ? "" : i + 1 == what.size() ? " and " : ", ") + what[i];
  report.Report(Message::Error(name + " has " + list + ", which vptovf cannot take")
                    .Then(name + " is written as \"" + fitted.text + "\""));
  text = fitted.text;
}

void FitTexts(Reporter& report, FontModel& model) {
  RunSettings& s = model.settings;
  HeaderData& h = s.header.data;
  if (!s.vTitle.empty()) FitText(report, "VTITLE", s.vTitle, vpl::kMaxVTitle, TextKind::Property);
  {
    PositionScope atFamily(report, s.header.at.family);
    FitText(report, "FAMILY", h.family, vpl::kMaxFamily, TextKind::HeaderString);
  }
  {
    PositionScope atCodingScheme(report, s.header.at.codingScheme);
    FitText(report, "CODINGSCHEME", h.codingScheme, vpl::kMaxCodingScheme,
            TextKind::HeaderString);
  }
  // An area is fitted only for slots that are both defined and used, so a faulty text in an unused
  // slot causes no message.
  for (int n = 0; n <= kMaxFont; ++n) {
    FontSlot& slot = model.slots[static_cast<std::size_t>(n)];
    if (!slot.defined || !slot.used || slot.fontArea.empty()) continue;
    PositionScope atMapFont(report, slot.at);
    FitText(report, "FONTAREA of font D " + FormatInt(n), slot.fontArea, vpl::kMaxPropertyText,
            TextKind::Property);
  }
}

// Every R value on its way to the VPL: a value vptovf would read as
// another, refuse or drop is reported and replaced.
class RangeCheck {
 public:
  // The design units are read once, here, so the header must hold its final value before a
  // RangeCheck is built; a later change would not reach the limit quoted by Fault.
  RangeCheck(Reporter& report, const HeaderData& header)
      : report_(report), designUnits_(header.designUnits), range_(header.designUnits) {}

  // A dimension in design units (TFM value or DVI move); 0 when it does
  // not fit. `what` names it, and is asked only then.
  template <typename What>
  void Dimension(long double& v, const What& what) {
    // The value is stored in its writable form even when no fault follows, so the test below and
    // the report both see the number that goes out.
    v = vpl::Writable(v);
    const vpl::RangeFault fault = range_.Dimension(v);
    if (fault == vpl::RangeFault::None) return;
    Fault(what(), v, fault, "it is set to 0.0");
    v = 0.0L;
  }
  // A plain real; `replacement` when it does not fit.
  void Real(long double& v, const std::string& what, long double replacement) {
    v = vpl::Writable(v);
    if (vpl::CheckReal(v) == vpl::RangeFault::None) return;
    Fault(what, v, vpl::RangeFault::RealConstant,
          "it is set to " + FormatReal(replacement));
    v = replacement;
  }
  // Unlike Dimension this changes and reports nothing, and it also refuses a value that differs
  // from its writable form. It serves numbers that are computed and not stored, such as the
  // centering shift.
  bool Fits(long double v) const {
    return vpl::Writable(v) == v && range_.Dimension(v) == vpl::RangeFault::None;
  }
  const vpl::DesignUnitRange& range() const { return range_; }
  Reporter& reporter() { return report_; }

  void Fault(const std::string& what, long double v, vpl::RangeFault fault,
             const std::string& correction) {
    std::string rule;
    switch (fault) {
      case vpl::RangeFault::Relative:
        // The limit is quoted in design units: with 10 units to the design size it is 16 * 10 =
        // 160.
        rule = "a dimension must stay below 16 design sizes (R " +
               FormatReal(16.0L * designUnits_) + ")";
        break;
      case vpl::RangeFault::NotPositive:
        rule = "it must be above 0";
        break;
      default:
        rule = "an R value must stay below 2048";
        break;
    }
    report_.Report(Message::Error(what + " is out of range for vptovf : R " + FormatReal(v))
                       .Then(rule + "; " + correction));
  }

 private:
  Reporter& report_;
  // Needed only for the limit quoted in Fault; the tests themselves go through range_.
  long double designUnits_;
  vpl::DesignUnitRange range_;
};

void CheckFontDimen(RangeCheck& check, RunSettings& s) {
  if (!s.fontDimenGiven) return;
  // SLANT is a ratio, which vptovf does not scale.
  const auto at = [&](int k) { return s.header.at.fontDimen[static_cast<std::size_t>(k)]; };
  {
    PositionScope atSlant(check.reporter(), at(1));
    check.Real(s.header.fontDimen[1], "FONTDIMEN SLANT", 0.0L);
  }
  // The parameters are numbered from 1, in the values as in their positions; number 1 is the SLANT
  // handled above, so the dimensions start at 2.
  for (int k = 2; k <= kFontDimenCount; ++k) {
    PositionScope atParameter(check.reporter(), at(k));
    check.Dimension(s.header.fontDimen[k],
                    [k] { return std::string("FONTDIMEN ") + FontDimenVplName(k); });
  }
}

void CheckMapFonts(RangeCheck& check, FontModel& model) {
  const HeaderData& h = model.settings.header.data;
  for (int n = 0; n <= kMaxFont; ++n) {
    FontSlot& slot = model.slots[static_cast<std::size_t>(n)];
    if (!slot.defined || !slot.used) continue;
    PositionScope atMapFont(check.reporter(), slot.at);
    const std::string font = " of " + ComponentFontText(slot, static_cast<uint8_t>(n));
    // Comes before MapFontAt, which is handed the same slot and so sees the corrected design size.
    check.Real(slot.designSize, "FONTDSIZE" + font, kLargestDesignSize);
    const std::optional<long double> at = MapFontAt(slot, h);
    if (!at) continue;
    // The size is tested in its writable form, but that form is not stored: a slot whose size
    // passes keeps its fontAt untouched.
    const vpl::RangeFault fault = check.range().AtSize(vpl::Writable(*at));
    if (fault == vpl::RangeFault::None) continue;
    // A VF takes at sizes above 0 and below 16 design sizes.
    check.Fault("FONTAT" + font, *at,
                fault == vpl::RangeFault::NotPositive ? fault : vpl::RangeFault::Relative,
                "the font is used at the design size of the virtual font");
    // The flag is set together with the size, so that the replacement counts as a given at size
    // even where the slot had none of its own.
    slot.fontAt = h.designSize;
    slot.fontAtGiven = true;
  }
}

// A kern that does not fit becomes 0 but its record stays, so the pair keeps its instruction.
// Records are picked by kind alone, whatever their state.
void CheckKerns(RangeCheck& check, const RunSettings& s, LigList& list) {
  for (LigRecord* r = list.head; r; r = r->next) {
    if (r->kind != TLig::Krn) continue;
    PositionScope atRecord(check.reporter(), r->at);
    check.Dimension(r->kern, [&] { return "KRN " + s.CharCode(r->char1) + " of the LIGTABLE"; });
  }
}


// A DVI list as vptovf takes it: every POP has its PUSH, every PUSH its
// POP, PUSHes nest no deeper than vptovf's stack (less the level the
// centering takes), moves and rules fit, and a SPECIAL that is no VPL
// text goes out as SPECIALHEX.
void FitDviList(Reporter& report, RangeCheck& check, const RunSettings& s, uint8_t code,
                VirtualChar& e) {
  const std::string of = " of character " + s.CharCode(code);
  const std::size_t limit = kDviStackSize - (CentersGlyph(e) ? 1 : 0);
  // A POP belongs to the innermost open PUSH, so the last flag tells whether its partner was
  // written. With a limit of 2, three PUSHes and three POPs give the flags true, true, false: the
  // first POP takes the false and is left out, the other two are written and bring depth from 2 to
  // 0.
  std::vector<bool> pushKept;  // one entry per open PUSH: written or left out
  std::size_t depth = 0;       // the written ones
  int unmatchedPops = 0, tooDeep = 0;
  DviList out;
  out.reserve(e.dviList.size());
  for (DviNode& n : e.dviList) {
    switch (n.kind) {
      case DviKind::Push:
        pushKept.push_back(depth < limit);
        if (!pushKept.back()) {
          ++tooDeep;
          // Continues the loop over the nodes, past the push_back at its end; that is how a node
          // is left out of the new list.
          continue;
        }
        ++depth;
        break;
      case DviKind::Pop: {
        if (pushKept.empty()) {
          ++unmatchedPops;
          continue;
        }
        const bool kept = pushKept.back();
        pushKept.pop_back();
        if (!kept) continue;
        --depth;
        break;
      }
      case DviKind::SetRule:
        check.Dimension(n.value1, [&] { return "SETRULE height in the DVI list" + of; });
        check.Dimension(n.value2, [&] { return "SETRULE width in the DVI list" + of; });
        break;
      case DviKind::MoveRight:
      case DviKind::MoveLeft:
      case DviKind::MoveUp:
      case DviKind::MoveDown:
        check.Dimension(n.value1,
                        [&] { return std::string(DviKindName(n.kind)) + " in the DVI list" + of; });
        break;
      case DviKind::Special: {
        // vptovf skips the blanks before the text; the rest is the special.
        const std::size_t b = n.text.find_first_not_of(' ');
        // A text of nothing but blanks counts as empty content. The trimmed content is used for
        // the test and the hex digits; a text that passes keeps its leading blanks in the node.
        const std::string content = b == std::string::npos ? std::string() : n.text.substr(b);
        if (!vpl::IsSpecialText(content)) {
          report.Report(Message::Warning("SPECIAL in the DVI list" + of +
                                         " is no text a VPL can carry")
                            .Then("it is written as SPECIALHEX"));
          n.kind = DviKind::SpecialHex;
          n.text = vpl::HexDigits(content);
        }
        break;
      }
      case DviKind::SelectFont:
      case DviKind::SetChar:
      case DviKind::SpecialHex:
        break;
    }
    out.push_back(std::move(n));
  }
  // Only written PUSHes are closed. One that was left out as too deep may still be open here, but
  // it needs no POP.
  const std::size_t open = depth;
  for (std::size_t i = 0; i < open; ++i) {
    DviNode pop;
    pop.kind = DviKind::Pop;
    out.push_back(pop);
  }
  e.dviList = std::move(out);

  const std::string list = "DVI list" + of + " : ";
  // One gives the phrase with its article, as "a POP"; three give "3 POPs".
  auto count = [](int k, const char* one, const char* many) {
    return k == 1 ? std::string(one) : FormatInt(k) + " " + many;
  };
  if (unmatchedPops > 0)
    report.Report(Message::Error(list + count(unmatchedPops, "a POP", "POPs") +
                                 " without PUSH left out"));
  if (open > 0)
    report.Report(Message::Error(list + count(static_cast<int>(open), "a PUSH", "PUSHes") +
                                 " without POP, closed at its end"));
  if (tooDeep > 0)
    report.Report(Message::Error(list + count(tooDeep, "a PUSH", "PUSHes") + " deeper than " +
                                 FormatInt(static_cast<int32_t>(limit)) +
                                 " levels left out with " + (tooDeep == 1 ? "its POP" : "their POPs")));
}

// Derives the box of a character built from DVI commands by following
// its moves, where the table gave no metrics of its own. The list is
// balanced already.
void DeriveDviMetrics(VirtualChar& e) {
  // The point (h, v) starts at the origin with v growing upwards. Height and depth start at 0 and
  // only grow, so neither can turn out negative.
  long double h = 0.0L, v = 0.0L, height = 0.0L, depth = 0.0L;
  std::vector<std::pair<long double, long double>> stack;
  for (const DviNode& n : e.dviList) {
    switch (n.kind) {
      case DviKind::SetChar:
        h += n.width;
        // The extents of the glyph are shifted by the current v. At v = 3, a glyph of height 7 and
        // depth 2 reaches 10 above the baseline and asks for a depth of 2 - 3 = -1, which leaves
        // the depth as it was.
        height = std::max(height, v + n.height);
        depth = std::max(depth, n.depth - v);
        break;
      case DviKind::SetRule:
        h += n.value2;
        // A rule stands on the current point and has no depth of its own; if that point lies below
        // the baseline, the move that led there has already recorded the depth.
        height = std::max(height, v + n.value1);
        break;
      case DviKind::MoveRight: h += n.value1; break;
      case DviKind::MoveLeft: h -= n.value1; break;
      case DviKind::MoveUp:
      case DviKind::MoveDown:
        v += n.kind == DviKind::MoveUp ? n.value1 : -n.value1;
        // A vertical move widens the box by itself, even when nothing is set at the point it
        // reaches.
        height = std::max(height, v);
        depth = std::max(depth, -v);
        break;
      case DviKind::Push:
        // The matching POP restores both coordinates, but height and depth keep what was reached
        // in between. The width is the final h, so material inside a PUSH and POP pair adds
        // nothing to it.
        stack.emplace_back(h, v);
        break;
      case DviKind::Pop:
        if (!stack.empty()) {
          h = stack.back().first;
          v = stack.back().second;
          stack.pop_back();
        }
        break;
      case DviKind::SelectFont:
      case DviKind::Special:
      case DviKind::SpecialHex:
        break;
    }
  }
  // Metrics from TFM data or from a mapped real font take precedence over the derived box, and so
  // does each single value the table gave. The pkWidth below is not bound to this test: it takes
  // the derived width unless it was given.
  if (!e.tfm.data && !MappedFromRealFont(e)) {
    if (!e.given.charWd) e.charWd = h;
    if (!e.given.charHt) e.charHt = height;
    if (!e.given.charDp) e.charDp = depth;
  }
  if (!e.given.pkWidth) e.pkWidth = h;
}

void CheckMetrics(RangeCheck& check, const RunSettings& s, uint8_t code, VirtualChar& e) {
  const auto of = [&] { return " of character " + s.CharCode(code); };
  check.Dimension(e.charWd, [&] { return "CHARWD" + of(); });
  check.Dimension(e.charHt, [&] { return "CHARHT" + of(); });
  check.Dimension(e.charDp, [&] { return "CHARDP" + of(); });
  check.Dimension(e.charIc, [&] { return "CHARIC" + of(); });
  // The centering moves by the difference of the box and the glyph, and
  // by half of it; a difference too small for vptovf is none.
  if (!CentersGlyph(e)) return;
  // Uses charWd after its own check above, so a width that was set to 0 is already accounted for.
  // With a box of 10 and a glyph of 4 the shift is 6 and its half 3, and both must fit.
  const long double shift = e.charWd - e.pkWidth;
  // Equal widths make the shift exactly zero. This happens without a report, whereas a shift that
  // is too large takes the branch below and is reported.
  if (vpl::Writable(shift) == 0.0L || vpl::Writable(shift * 0.5L) == 0.0L) {
    e.pkWidth = e.charWd;
  } else if (!check.Fits(shift) || !check.Fits(shift * 0.5L)) {
    check.Fault("The centering (CHARWD - PKWIDTH)" + of(), shift, vpl::RangeFault::Relative,
                "the glyph is set at the left of its box");
    e.pkWidth = e.charWd;
  }
}

}  // namespace

void PrepareOutput(Reporter& report, FontModel& model) {
  // Runs before the kern checks, so that those see the lists in their corrected form, including
  // records copied in place of a long SKIP.
  CheckOutputLigtable(report, model);
  RunSettings& s = model.settings;
  HeaderData& header = s.header.data;
  CorrectFace(report, header);
  FitTexts(report, model);

  RangeCheck check(report, header);
  CheckFontDimen(check, s);
  CheckMapFonts(check, model);
  CheckNoBoundaryLabels(report, model.joinedBoundaryList);
  CheckNoBoundaryLabels(report, model.joinedLigList);
  CheckNoBoundaryLabels(report, s.ownLigTable);
  CheckKerns(check, s, model.joinedBoundaryList);
  CheckKerns(check, s, model.joinedLigList);
  CheckKerns(check, s, s.ownLigTable);
  // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would not end.
  for (int c = 0; c < 256; ++c) {
    VirtualChar& e = model.chars[static_cast<std::size_t>(c)];
    const uint8_t code = static_cast<uint8_t>(c);
    PositionScope atCharacter(report, e.at);
    // The order matters: the derivation relies on balanced PUSHes and on moves that were already
    // corrected, and its results go on to CheckMetrics.
    if (e.glyph == GlyphSource::DviProgram) {
      FitDviList(report, check, s, code, e);
      DeriveDviMetrics(e);
    }
    if (IsComposite(e))
      for (PlacedAccent& p : e.composite.placed) {
        const auto of = [&] {
          return " of the accent " + s.CharCode(p.code) + " of character " + s.CharCode(code);
        };
        check.Dimension(p.right, [&] { return "MOVERIGHT" + of(); });
        check.Dimension(p.up, [&] { return "MOVEUP" + of(); });
      }
    // Only the box is limited to characters in the virtual font; DVI lists and accent moves are
    // corrected above without this test.
    if (InVirtualFont(e))
      CheckMetrics(check, s, code, e);
  }
}

}  // namespace glymix
