#include "engine/virtual_char_check.h"

#include <string>
#include <unordered_set>

#include "base/number_format.h"
#include "engine/font_check.h"
#include "model/dvi_walk.h"

namespace glymix {

namespace {

// The (character, font) pairs that the character map uses: a mapped
// character c of font f, or a SETCHAR c while font f is selected in a DVI
// list (kFontBeforeSelect before the first SELECTFONT). Gathered once, so
// that each DISCARD entry is looked up rather than searched for over every
// list.
class UsedPairs {
 public:
  explicit UsedPairs(const VirtualCharTable& chars) {
    for (const VirtualChar& e : chars) {
      if (SetsMappedGlyph(e)) {
        pairs_.insert(Key(e.map.character, e.map.font));
      } else if (e.glyph == GlyphSource::DviProgram) {
        ForEachDviCommand(e.dviList, [&](const DviNode& n, const DviFont& font) {
          if (n.kind == DviKind::SetChar) pairs_.insert(Key(n.character, font.number));
        });
      }
    }
  }
  bool Contains(const DiscardEntry& d) const { return pairs_.count(Key(d.character, d.font)) != 0; }

 private:
  static uint64_t Key(uint32_t character, int32_t font) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(font)) << 32) | character;
  }
  std::unordered_set<uint64_t> pairs_;
};

// The character or font of code v's source (MapSource, TfmSource) that the
// table left to its default, each reported with the default taken; the
// words name the source's own sub-operators.
template <class Source>
void ReportDefaultedParts(Reporter& report, const RunSettings& settings, uint8_t v,
                          const Source& source, const std::string& charWord,
                          const std::string& fontWord) {
  if (!source.characterGiven) {
    report.Report(
        Message::Warning(charWord + " is not specified for character " + settings.CharCode(v))
            .Then("The specification SETCHAR " + settings.CharCode(source.character) + " is used"));
  }
  if (!source.fontGiven) {
    report.Report(
        Message::Warning(fontWord + " is not specified for character " + settings.CharCode(v))
            .Then("The specification SELECTFONT D " + FormatInt(source.font) + " is used"));
  }
}

}  // namespace

bool CheckFontRef(Reporter& report, const FontModel& model, const std::string& name, int16_t n,
                  bool errorMode) {
  const bool inRange = n >= 0 && n <= kMaxFont;
  if (inRange && model.slots[n].defined) return true;
  const std::string text =
      name + " D " + FormatUnsigned(static_cast<uint32_t>(static_cast<int32_t>(n)), 10) +
      (inRange ? "is not defined !" : "is outside range !");
  if (errorMode) {
    report.Report(Message::Severe(text));
  } else {
    report.Report(Message::Warning(text));
  }
  return false;
}

void CheckVirtualChars(Reporter& report, FontModel& m) {
  VirtualCharTable& chars = m.chars;

  for (const VirtualChar& e : chars) {
    PositionScope atCharacter(report, e.at);
    if (InVirtualFont(e) && e.tfm.data)
      CheckFontRef(report, m, "CHARACTER/TFMFONT", e.tfm.font, true);
    if (MappedFromRealFont(e)) CheckFontRef(report, m, "CHARACTER/FONT", e.map.font, true);
    if (e.glyph == GlyphSource::DviProgram) {
      for (const DviNode& n : e.dviList)
        if (n.kind == DviKind::SelectFont)
          CheckFontRef(report, m, "CHARACTER/SETDVI/FONT", n.font, true);
    }
  }

  auto& discards = m.settings.discardList;
  for (const DiscardEntry& d : discards) {
    PositionScope atDiscard(report, d.at);
    CheckFontRef(report, m, "DISCARD/FONT", static_cast<int16_t>(d.font), false);
  }
  const UsedPairs used(chars);
  for (auto it = discards.begin(); it != discards.end();) {
    if (!used.Contains(*it)) {
      ++it;
      continue;
    }
    report.Report(Message::Error("character " +
                                       m.settings.CharCode(static_cast<uint8_t>(it->character)) +
                                       " from font D " + FormatInt(it->font))
                      .Then("is used in [CHARACTER] list and [DISCARD]")
                      .Then("list of the mapping table simultaneously.")
                      .Then("DISCARD declaration is ignored.")
                      .At(it->at));
    it = discards.erase(it);
  }

  for (int code = 0; code < 256; ++code) {
    const uint8_t v = static_cast<uint8_t>(code);
    VirtualChar& e = chars[v];
    if (!InVirtualFont(e)) continue;
    PositionScope atCharacter(report, e.at);
    if (e.tfm.data) {
      ReportDefaultedParts(report, m.settings, v, e.tfm, "SIZECHAR", "SIZEFONT");
    }
    if (MappedFromRealFont(e)) {
      ReportDefaultedParts(report, m.settings, v, e.map, "SETCHAR", "SELECTFONT");
      if (SetsMappedGlyph(e) && e.map.font <= kMaxFont) m.slots[e.map.font].used = true;
    }
    if (e.glyph == GlyphSource::DviProgram) {
      ForEachDviCommand(e.dviList, [&](const DviNode& n, const DviFont& font) {
        if (n.kind == DviKind::SelectFont) {
          // A selected font is a MAPFONT of the VPL even when nothing is
          // set in it: vptovf selects no font it was not given.
          if (font.number >= 0 && font.number <= kMaxFont) m.slots[font.number].used = true;
        } else if (n.kind == DviKind::SetChar && !font.selected) {
          report.Report(Message::Error("No SELECTFONT before first SETCHAR from DVI list"));
        }
      });
    }
  }

  // The virtual font itself: its references now see the codes in use.
  LigList none;
  FontCheck(report, m.settings, m.settings.header.data, m.settings.header.fontDimen,
            std::nullopt, VirtualShapes(chars), none, &chars);
}

}  // namespace glymix
