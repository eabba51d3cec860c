/*
 * Handles codes written as glyph names. A virtual font name is turned into its code at once, while
 * a component font name is stored as a pending GlyphNameUse beside a placeholder code.
 * ResolveGlyphNames later walks the model, once for a font whose names are loaded, and finally
 * without a font to report whatever still waits. A resolved name overwrites the placeholder, and a
 * failed one is reported and its operator undone or removed.
 */
#include "maptable/glyph_name_codes.h"

#include <utility>

#include "base/number_format.h"
#include "base/text_format.h"
#include "model/vocabulary.h"
#include "script/value_conversion.h"

namespace glymix {
namespace {

// Inside an expression a component font's name cannot wait for its font.
class NoComponentNames : public CodeNames {
 public:
  // Refuses whatever name it is given; `detail` carries the reason back to the conversion that
  // asked.
  std::optional<uint8_t> Code(const std::string& name, std::string& detail) const override {
    detail = "Glyph name (" + name + ") of a component font is not a whole value";
    return std::nullopt;
  }
};

// One pass over the model's pending names for one font, or for all that remain when f_ is empty.
// It keeps references to the model and reporter and changes the model in place.
class Resolver {
 public:
  Resolver(Reporter& report, FontModel& model, std::optional<uint8_t> f)
      : report_(report), model_(model), f_(f) {}

  // The code of the name in font `font`, when that is the font being
  // resolved; nothing when it is not (yet) or the name fails (reported,
  // `failed` set).
  std::optional<uint8_t> Look(GlyphNameUse& use, int font, const std::string& what,
                              bool& failed) {
    // An empty result has two meanings: with `failed` false the caller leaves its entry alone,
    // with `failed` true it must undo or erase it.
    failed = false;
    if (!use.pending) return std::nullopt;
    // Names of other fonts stay pending for the pass of their own font. In the final pass f_ is
    // empty, so this test holds nothing back.
    if (f_ && font != *f_) return std::nullopt;
    use.pending = false;
    std::optional<uint8_t> code;
    Message m = Message::Error("");
    if (font < 0 || font > kMaxFont || !f_) {
      m.text = "Glyph name " + use.name + " of font D " + FormatInt(font) +
               ": the font is not defined";
    } else if (!model_.slots[static_cast<std::size_t>(font)].glyphNames) {
      m = Message::Error("Glyph name " + use.name + " of font D " + FormatInt(font) +
                         ": the font has no glyph names")
              .Then("Give them with (MAPFONT D " + FormatInt(font) + " (ENCODING file.enc))");
    } else {
      const GlyphNames& names = *model_.slots[static_cast<std::size_t>(font)].glyphNames;
      code = names.Code(use.name);
      // The sum is checked before it is narrowed to a byte: code 250 with offset 5 gives 255 and
      // is taken, with offset 6 it gives 256 and is refused.
      if (code && *code + use.offset <= 255) return static_cast<uint8_t>(*code + use.offset);
      m.text = code ? "Glyph name " + use.name + " + " + FormatInt(use.offset) +
                          " is beyond code 255 in font D " + FormatInt(font)
                    : "Glyph name " + use.name + " is not in the encoding " + names.file +
               " of font D " + FormatInt(font);
    }
    m.Then(what + " is left out");
    // Must come before the reset below, which wipes the position that the message points to.
    report_.Report(m.At(use.at));
    use = GlyphNameUse{};  // a later saved table writes the code itself
    failed = true;
    return std::nullopt;
  }

  void Run() {
    for (int c = 0; c < 256; ++c) Character(static_cast<uint8_t>(c));
    std::list<DiscardEntry>& list = model_.settings.discardList;
    for (auto it = list.begin(); it != list.end();) {
      bool failed = false;
      if (const std::optional<uint8_t> code = Look(it->glyph, it->font, "DISCARDCHAR", failed))
        it->character = *code;
      // Erasing returns the next entry, so the iterator stays valid when a failed DISCARDCHAR is
      // removed.
      it = failed ? list.erase(it) : std::next(it);
    }
  }

 private:
  // The SETCHAR or TFMCHAR by name of code c (MapSource or TfmSource): its
  // character once the name is looked up; false when the name fails, and
  // the code's own character is its default again.
  template <class Source>
  bool SourceCharacter(GlyphNameUse& use, Source& source, uint8_t c, const char* what) {
    bool failed = false;
    if (const std::optional<uint8_t> code = Look(use, source.font, what, failed))
      source.character = *code;
    if (!failed) return true;
    // For code 65 the character becomes 65 again, marked as not given.
    source.character = c;
    source.characterGiven = false;
    return false;
  }

  void Character(uint8_t c) {
    VirtualChar& e = model_.chars[c];
    // After a failed SETCHAR, a mapped code that did not name its font explicitly has nothing left
    // that maps it and becomes unknown. With an explicit font it stays mapped, to its own code in
    // that font.
    if (!SourceCharacter(model_.mapCharNames[c], e.map, c, "SETCHAR") &&
        e.glyph == GlyphSource::Mapped && !e.map.fontGiven)
      e.glyph = GlyphSource::Unknown;
    SourceCharacter(model_.tfmCharNames[c], e.tfm, c, "TFMCHAR");
    bool failed = false;
    std::vector<AccentSpec>& accents = e.composite.accents;
    for (auto it = accents.begin(); it != accents.end();) {
      // The same choice of font as in NeedsGlyphNames.
      const int font = it->fontGiven ? it->font : e.map.font;
      if (const std::optional<uint8_t> code =
              Look(it->glyph, font, AccentPlaceName(it->place), failed))
        it->code = *code;
      it = failed ? accents.erase(it) : std::next(it);
    }
    int font = -1;
    for (auto it = e.dviList.begin(); it != e.dviList.end();) {
      if (it->kind == DviKind::SelectFont) font = it->font;
      const bool isSet = it->kind == DviKind::SetChar;
      if (isSet)
        if (const std::optional<uint8_t> code = Look(it->glyph, font, "DVI/SETCHAR", failed))
          it->character = *code;
      // `failed` keeps its value across nodes that are not looked up. Without the isSet test, a
      // font selection that follows a failed SETCHAR would be erased too, and later characters
      // would fall to the wrong font.
      it = isSet && failed ? e.dviList.erase(it) : std::next(it);
    }
  }

  Reporter& report_;
  FontModel& model_;
  // The font whose names are loaded; empty in the final pass.
  std::optional<uint8_t> f_;
};

}  // namespace

std::optional<uint8_t> VirtualFontNames::Code(const std::string& name,
                                              std::string& detail) const {
  // Read from the model at each call, so a code sees the OUTPUT ENCODING in force at that point of
  // the table.
  if (!model_.settings.outputNames) {
    detail = "Glyph name (" + name + ") without an encoding of the virtual font";
    return std::nullopt;
  }
  const std::optional<uint8_t> code = model_.settings.outputNames->Code(name);
  if (!code)
    detail =
        "Glyph name (" + name + ") is not in the encoding " + model_.settings.outputNames->file;
  return code;
}

bool TakeWaitingName(Script& script, std::string& text, GlyphNameUse& use) {
  // Works on a copy, so `text` is unchanged on failure. "N eacute" leaves an empty rest and the
  // name eacute; "D 65" is refused at its first word.
  std::string rest = text;
  const std::string tok = NextWord(rest);
  if (tok != "N" && tok != "n") return false;
  std::string name = NextWord(rest);
  if (name.empty()) return false;
  use = GlyphNameUse{};
  use.name = std::move(name);
  // The name is looked up long after this operator was read, so its position is kept for the error
  // message.
  use.at = script.source.OperatorPosition();
  use.pending = true;
  text = std::move(rest);
  return true;
}

std::optional<uint8_t> ComponentCode(Script& script, const std::string& text, GlyphNameUse& use,
                                     const OperatorNamed& what) {
  // Only a name alone waits; one inside a longer value is refused below.
  GlyphNameUse waiting;
  std::string rest = text;
  if (TakeWaitingName(script, rest, waiting) && rest.empty()) {
    use = std::move(waiting);
    // A placeholder that Look's result replaces once the font's names are known.
    return 0;
  }
  // Drops a name left by an earlier operator; otherwise it would still be pending and later
  // overwrite the value converted here.
  use = GlyphNameUse{};
  CodeNamesScope scope(script, &ComponentNamesRefused());
  return CodeValue(script, text, what);
}

// A single static object, so the reference and pointers to it stay valid after the call.
const CodeNames& ComponentNamesRefused() {
  static const NoComponentNames kNone;
  return kNone;
}

// Load font f's names first: a name of f that is still waiting when the slot has none is reported
// as an error and dropped, not kept for a later pass.
void ResolveGlyphNames(Reporter& report, FontModel& model, std::optional<uint8_t> f) {
  Resolver(report, model, f).Run();
}

}  // namespace glymix
