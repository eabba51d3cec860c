#include "engine/composite_placement.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "base/limits.h"
#include "base/number_format.h"
#include "engine/tex_accent_rule.h"
#include "model/skip_walk.h"
#include "model/vocabulary.h"

namespace glymix {
namespace {

using tfm::FixWord;

// A dimension of a font in its own design units as a fix_word of its
// design size.
FixWord FixOf(long double value, long double designUnits) {
  const long double fix = std::round(value / designUnits * tfm::kFixUnity);
  if (!(std::fabs(fix) < 2147483647.0L)) return 0;
  return static_cast<FixWord>(fix);
}

void Note(ComposedGlyph& g, uint8_t code, const WorkFont& font) {
  const HeaderTriple& h = font.header;
  const long double du = h.data.designUnits;
  const FontChar& c = font.chars[code];
  g.read = true;
  g.present = c.present;
  g.wd = FixOf(c.charWd, du);
  g.ht = FixOf(c.charHt, du);
  g.dp = FixOf(c.charDp, du);
  g.ic = FixOf(c.charIc, du);
  // The slant is a ratio, not a dimension in design units.
  g.slant = FixOf(h.fontDimen[1], 1.0L);
  g.xHeight = FixOf(h.fontDimen[5], du);
}

class Placement {
 public:
  Placement(Reporter& report, FontModel& model)
      : report_(report), model_(model), s_(model.settings),
        designUnits_(s_.header.data.designUnits),
        size_(tex_accent::SizeOfDesign(tex_accent::VplFix(s_.header.data.designSize, 1.0L))) {}

  void Place(uint8_t code, VirtualChar& e);

 private:
  // The size, in scaled points, that a DVI driver gives font f inside the
  // virtual font used at its design size.
  int32_t FontSize(uint8_t f) const {
    FixWord at = tfm::kFixUnity;
    if (f <= kMaxFont)
      if (const std::optional<long double> a = MapFontAt(model_.slots[f], s_.header.data))
        at = tex_accent::VplFix(*a, designUnits_);
    return tex_accent::Scaled(at, size_);
  }
  // The fix_word of a glyph's dimension as the virtual font would carry
  // it unchanged: the value when its font is used at the design size.
  FixWord Carried(FixWord fix, int32_t fontSize) const {
    return static_cast<FixWord>(std::llround(static_cast<double>(fix) * fontSize / size_));
  }
  // The value in the virtual font's design units that sets exactly `sp`:
  // `natural` (the base's own value) when it does.
  long double Exact(int32_t sp, FixWord preferred, long double natural = 0.0L) const {
    const FixWord fix = tex_accent::FixForScaled(sp, size_, preferred);
    if (tex_accent::VplFix(natural, designUnits_) == fix) return natural;
    return tex_accent::VplValue(fix, designUnits_);
  }
  bool Usable(uint8_t code, const VirtualChar& e, std::size_t i);
  void Trace(uint8_t code, const VirtualChar& e, const std::vector<tex_accent::AccentShift>& sp);

  Reporter& report_;
  FontModel& model_;
  const RunSettings& s_;
  const long double designUnits_;
  const int32_t size_;
};

// The accent can be set: its font is one of the table's and has it.
bool Placement::Usable(uint8_t code, const VirtualChar& e, std::size_t i) {
  const AccentSpec& a = e.composite.accents[i];
  const ComposedGlyph& g = e.composite.accentGlyphs[i];
  const uint8_t f = AccentFont(e, a);
  const std::string what = std::string(AccentPlaceName(a.place)) + " " + s_.CharCode(a.code) +
                           " of character " + s_.CharCode(code);
  std::string fault;
  if (f > kMaxFont || !model_.slots[f].defined)
    fault = "Font D " + FormatInt(f) + " of " + what + " is not defined";
  else if (g.read && !g.present)
    fault = "Character " + s_.CharCode(a.code) + " in font D " + FormatInt(f) +
            " is not defined";
  else if (!g.read)
    fault = "Font D " + FormatInt(f) + " of " + what + " was not read";
  if (fault.empty()) return true;
  report_.Report(Message::Error(fault)
                     .Then(what + " is left out; the character keeps its base glyph")
                     .At(a.at));
  return false;
}

void Placement::Place(uint8_t code, VirtualChar& e) {
  Composite& c = e.composite;
  c.placed.clear();
  c.accentGlyphs.resize(c.accents.size());
  if (!c.base.read || !c.base.present) return;  // the mapping itself is reported
  const int32_t baseSize = FontSize(e.map.font);
  tex_accent::AccentInput in;
  in.baseWidth = tex_accent::Scaled(c.base.wd, baseSize);
  in.baseHeight = tex_accent::Scaled(c.base.ht, baseSize);
  in.baseSlant = c.base.slant;
  const int32_t baseHeight = in.baseHeight;
  const int32_t baseDepth = tex_accent::Scaled(c.base.dp, baseSize);
  int32_t height = baseHeight, depth = baseDepth;
  FixWord heightFix = Carried(c.base.ht, baseSize), depthFix = Carried(c.base.dp, baseSize);
  std::vector<tex_accent::AccentShift> shifts;
  for (std::size_t i = 0; i < c.accents.size(); ++i) {
    if (!Usable(code, e, i)) continue;
    const AccentSpec& a = c.accents[i];
    const ComposedGlyph& g = c.accentGlyphs[i];
    const uint8_t f = AccentFont(e, a);
    const int32_t size = FontSize(f);
    in.accentWidth = tex_accent::Scaled(g.wd, size);
    in.xHeight = tex_accent::Scaled(g.xHeight, size);
    in.accentSlant = g.slant;
    // Each accent goes over the result so far: its height is the base's.
    in.baseHeight = height;
    const tex_accent::AccentShift shift = a.place == AccentPlace::Above
                                              ? tex_accent::Above(in)
                                              : tex_accent::Below(in, a.position);
    shifts.push_back(shift);
    PlacedAccent p;
    p.font = f;
    p.code = a.code;
    p.right = Exact(shift.right, 0);
    // vptovf writes MOVEUP as a move down by the negated value, and the
    // drivers' scaling of a negative value is no mirror of the positive.
    p.up = -Exact(-shift.up, 0);
    c.placed.push_back(p);
    model_.slots[f].used = true;
    // The fix_words of the accent's extent, as near as the moves are.
    const FixWord upFix = tex_accent::VplFix(p.up, designUnits_);
    const int32_t top = tex_accent::Scaled(g.ht, size) + shift.up;
    const int32_t bottom = tex_accent::Scaled(g.dp, size) - shift.up;
    if (top > height) {
      height = top;
      heightFix = Carried(g.ht, size) + upFix;
    }
    if (bottom > depth) {
      depth = bottom;
      depthFix = Carried(g.dp, size) - upFix;
    }
  }
  // The box of TeX's accent construction; the table's own metrics (and
  // those of a TFMCHAR) stay.
  if (!e.tfm.data) {
    // The metrics the base passed on (none under NOKERNLIKE) are kept
    // where they give TeX's box.
    if (!e.given.charWd) e.charWd = Exact(in.baseWidth, Carried(c.base.wd, baseSize), e.charWd);
    if (!e.given.charHt)
      e.charHt = Exact(height, heightFix, height == baseHeight ? e.charHt : 0.0L);
    if (!e.given.charDp) e.charDp = Exact(depth, depthFix, depth == baseDepth ? e.charDp : 0.0L);
    if (!e.given.charIc)
      e.charIc = Exact(tex_accent::Scaled(c.base.ic, baseSize), Carried(c.base.ic, baseSize),
                       e.charIc);
  }
  if (s_.options.trace != 0) Trace(code, e, shifts);
}

void Placement::Trace(uint8_t code, const VirtualChar& e,
                      const std::vector<tex_accent::AccentShift>& sp) {
  ConsoleEchoOff logOnly(report_);
  report_.Info("Composite " + s_.CharCode(code) + " : " + s_.CharCode(e.map.character) +
               " of font D " + FormatInt(e.map.font) + ", box R " + FormatReal(e.charWd) +
               " x R " + FormatReal(e.charHt) + " + R " + FormatReal(e.charDp));
  for (std::size_t i = 0; i < e.composite.placed.size(); ++i) {
    const PlacedAccent& p = e.composite.placed[i];
    report_.Info("              " + s_.CharCode(p.code) + " of font D " + FormatInt(p.font) +
                 " right R " + FormatReal(p.right) + " (" + FormatInt(sp[i].right) +
                 "sp), up R " + FormatReal(p.up) + " (" + FormatInt(sp[i].up) + "sp)");
  }
}

// A composite shares its letter's program. Where that program forms a
// ligature with the letter on the left, the composite would lose its
// accents to it: such a composite gets a program of its own at the end of
// the joined list, its letter's kerns in the order they are met.
void SeparateLigatures(FontModel& model) {
  LigList& joined = model.joinedLigList;
  std::vector<LigRecord*> labels;
  for (LigRecord* r = joined.head; r; r = r->next)
    if (r->kind == TLig::Label && IsActiveState(r->state) && IsComposite(model.chars[r->char1]))
      labels.push_back(r);
  for (LigRecord* label : labels) {
    std::vector<const LigRecord*> kerns;
    bool ligature = false;
    const WalkStep end = FollowProgram(label, false, [&](WalkStep step, const SkipWalk& walk) {
      const LigRecord* r = walk.Record();
      if (step != WalkStep::Execute || !IsActiveState(r->state)) return;
      if (r->kind == TLig::Krn) kerns.push_back(r);
      else if (IsLigFamily(r->kind)) ligature = true;
    });
    if (!ligature || end != WalkStep::Stop) continue;
    label->state = LigState::Idle;
    if (kerns.empty()) continue;  // no program: vptovf takes no bare STOP
    auto add = [&](LigRecord* r) {
      r->state = LigState::Added;
      r->next = nullptr;
      joined.PushBack(r);
    };
    add(model.ligPool.Copy(*label));
    for (const LigRecord* k : kerns) add(model.ligPool.Copy(*k));
    LigRecord* stop = model.ligPool.New();
    stop->kind = TLig::Stop;
    add(stop);
  }
}

// The kerns of the table's own LIGTABLE with a letter on the right, copied
// for the composites of that letter's glyph, each directly after its
// record, unless the program has an instruction of its own for the
// composite. A SKIP counts the instructions it passes, so a table with
// SKIPs keeps its records as they are.
void InheritTableKerns(FontModel& model) {
  LigList& table = model.settings.ownLigTable;
  for (const LigRecord* r = table.head; r; r = r->next)
    if (r->kind == TLig::Skip) return;
  std::map<std::pair<uint8_t, uint8_t>, std::vector<uint8_t>> composites;
  for (int c = 0; c < 256; ++c) {
    const VirtualChar& e = model.chars[static_cast<std::size_t>(c)];
    if (IsComposite(e) && !e.composite.noKernLike)
      composites[{e.map.font, e.map.character}].push_back(static_cast<uint8_t>(c));
  }
  if (composites.empty()) return;
  LigRecord* program = table.head;
  while (program) {
    // One program: its labels, its records up to the STOP.
    LigRecord* end = program;
    std::set<uint8_t> given;
    for (; end && end->kind != TLig::Stop; end = end->next)
      if (IsInstruction(end->kind)) given.insert(end->char1);
    for (LigRecord* r = program; r != end; r = r->next) {
      if (r->kind != TLig::Krn || r->state == LigState::Deleted) continue;
      const VirtualChar& right = model.chars[r->char1];
      if (right.glyph != GlyphSource::Mapped) continue;
      const auto it = composites.find({right.map.font, right.map.character});
      if (it == composites.end()) continue;
      for (uint8_t v : it->second) {
        if (!given.insert(v).second) continue;
        LigRecord* copy = model.ligPool.Copy(*r);
        copy->char1 = v;
        copy->next = r->next;
        r->next = copy;
        if (table.tail == r) table.tail = copy;
        r = copy;
      }
    }
    program = end ? end->next : nullptr;
  }
}

}  // namespace

uint8_t AccentFont(const VirtualChar& e, const AccentSpec& accent) {
  return accent.fontGiven ? accent.font : e.map.font;
}

void ComposeCharacter(FontModel& model, uint8_t code, uint8_t baseFont, uint8_t baseCode,
                      const std::vector<AccentSpec>& accents) {
  VirtualChar& e = model.chars[code];
  if (e.glyph == GlyphSource::DviProgram) FreeDVIList(e);
  e.glyph = GlyphSource::Composite;
  e.map.font = baseFont;
  e.map.character = baseCode;
  e.map.fontGiven = e.map.characterGiven = true;
  const std::size_t n = std::min(accents.size(), kMaxAccents);
  e.composite.accents.assign(accents.begin(), accents.begin() + static_cast<long>(n));
}

void NoteComposedGlyphs(VirtualCharTable& chars, uint8_t f, const WorkFont& font) {
  for (VirtualChar& e : chars) {
    if (!IsComposite(e)) continue;
    Composite& c = e.composite;
    if (e.map.font == f) Note(c.base, e.map.character, font);
    c.accentGlyphs.resize(c.accents.size());
    for (std::size_t i = 0; i < c.accents.size(); ++i)
      if (AccentFont(e, c.accents[i]) == f) Note(c.accentGlyphs[i], c.accents[i].code, font);
  }
}

void PlaceComposites(Reporter& report, FontModel& model) {
  Placement placement(report, model);
  for (int c = 0; c < 256; ++c) {
    VirtualChar& e = model.chars[static_cast<std::size_t>(c)];
    if (IsComposite(e)) placement.Place(static_cast<uint8_t>(c), e);
  }
  SeparateLigatures(model);
  InheritTableKerns(model);
}

}  // namespace glymix
