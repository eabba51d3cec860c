#pragma once
// Codes given by glyph name ("N eacute"). A code of the virtual font is
// looked up in OUTPUT's ENCODING as it is read; a code of a component
// font waits until that font's names are known (its data is loaded with
// the font), and is then looked up in them.

#include <cstdint>
#include <optional>
#include <string>

#include "model/font_model.h"
#include "script/code_names.h"
#include "script/script.h"
#include "script/value_conversion.h"

namespace glymix {

// The virtual font's names, as OUTPUT (ENCODING) has given them so far.
class VirtualFontNames : public CodeNames {
 public:
  explicit VirtualFontNames(const FontModel& model) : model_(model) {}
  std::optional<uint8_t> Code(const std::string& name, std::string& detail) const override;

 private:
  const FontModel& model_;
};

// "N name" at the front of `text`, the name one word: taken off the text
// into `use`, which waits for the names of the code's font. False, text
// and use as they were, for any other text.
bool TakeWaitingName(Script& script, std::string& text, GlyphNameUse& use);

// A code of a component font: a text "N name" waits in `use` (the value
// is 0 until the name is looked up); any other text is converted now, and
// a glyph name inside an expression is an error. None when the value does
// not convert: the operator `what` is left out (reported).
std::optional<uint8_t> ComponentCode(Script& script, const std::string& text, GlyphNameUse& use,
                                     const OperatorNamed& what);

// Where a component font's codes are read as values of their own (RANGE):
// a name among them is an error.
const CodeNames& ComponentNamesRefused();

// The names waiting for font f looked up in its names, or, with f none
// (after the last font), every name still waiting, for a font that was
// never loaded. A name that cannot be looked up is an error that leaves
// its operator out.
void ResolveGlyphNames(Reporter& report, FontModel& model, std::optional<uint8_t> f);

}  // namespace glymix
