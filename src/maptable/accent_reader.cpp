/*
 * Reads the accents of a CHARACTER into its composite. ReadAccent takes its parameter text from
 * the front, piece by piece: the accent's code, then an optional font, then an optional position.
 * Only after that does TakesAccents decide whether the character can carry accents, so the values
 * are read even for one that cannot. ReadNoKernLike sets a flag in the same composite.
 */
#include "maptable/accent_reader.h"

#include "base/limits.h"
#include "base/number_format.h"
#include "base/text_format.h"
#include "maptable/character_reader.h"
#include "maptable/glyph_name_codes.h"
#include "model/font_model.h"
#include "model/vocabulary.h"
#include "script/script.h"
#include "script/value_conversion.h"

namespace glymix {
namespace {

// The text begins with the real notation "R".
bool StartsWithReal(const std::string& text) {
  // Tells a position from a font number, as either may follow the code: in "R 0.5" the font is
  // left out. The text must be trimmed, since the R has to come first.
  return text.size() >= 2 && (text[0] == 'R' || text[0] == 'r') && text[1] == ' ';
}

// A character that takes accents: a mapped one, or one whose glyph is
// still open; it becomes a composite.
bool TakesAccents(Script& script, FontModel& model, uint8_t code, const char* name) {
  const GlyphSource glyph = model.chars[code].glyph;
  if (glyph == GlyphSource::Mapped || glyph == GlyphSource::Unknown ||
      glyph == GlyphSource::Composite) {
    // SetGlyphSource turns Unknown or Mapped into Composite without a warning.
    SetGlyphSource(script, model, code, GlyphSource::Composite);
    return true;
  }
  script.report.Report(Message::Error(std::string(name) +
                                      " needs a character mapped from a font (SELECTFONT, "
                                      "SETCHAR) and is ignored")
                           .AtSource());
  return false;
}

}  // namespace

void ReadAccent(Script& script, FontModel& model, uint8_t code, AccentPlace place,
                std::string parameters) {
  const char* name = AccentPlaceName(place);
  if (TrimBlanks(parameters).empty()) {
    script.report.Report(Message::Error(std::string(name) + " without parameter is ignored")
                             .AtSource());
    return;
  }
  AccentSpec spec;
  spec.place = place;
  spec.at = script.source.OperatorPosition();
  // The accent's code is one of its font: a glyph name waits for that
  // font's names.
  if (!TakeWaitingName(script, parameters, spec.glyph)) {
    CodeNamesScope scope(script, &ComponentNamesRefused());
    spec.code = ConvertToByte(script, parameters, false);
  }
  parameters = TrimBlanks(parameters);
  if (!parameters.empty() && !StartsWithReal(parameters)) {
    spec.font = ConvertToByte(script, parameters, false);
    spec.fontGiven = true;
    parameters = TrimBlanks(parameters);
  }
  if (!parameters.empty()) {
    // An accent above loses only the position here; the accent itself can still be added.
    if (place == AccentPlace::Above) {
      script.report.Report(Message::Error("ACCENT takes no position : \"" + parameters +
                                          "\" is ignored")
                               .AtSource());
    } else {
      spec.position = ConvertToReal(script, parameters, true);
      spec.positionGiven = true;
    }
  }
  if (!TakesAccents(script, model, code, name)) return;
  Composite& c = model.chars[code].composite;
  // Tested before the push, so the list does not grow past kMaxAccents here. The character has
  // become a composite by then, even if this accent is refused.
  if (c.accents.size() >= kMaxAccents) {
    script.report.Report(Message::Error("CHARACTER " + model.settings.CharCode(code) +
                                        " has more than " +
                                        FormatInt(static_cast<int32_t>(kMaxAccents)) +
                                        " accents: " + name + " is ignored")
                             .AtSource());
    return;
  }
  c.accents.push_back(spec);
}

void ReadNoKernLike(Script& script, FontModel& model, uint8_t code, const std::string& parameters) {
  // A parameter is reported but does not keep the flag from being set.
  if (!TrimBlanks(parameters).empty())
    script.report.Report(Message::Error(std::string(kNoKernLikeName) +
                                        " takes no parameter : \"" + parameters + "\" is ignored")
                             .AtSource());
  model.chars[code].composite.noKernLike = true;
}

}  // namespace glymix
