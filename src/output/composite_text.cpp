/*
 * Turns a composed character into text in three forms: the DVI commands that draw it, the accent
 * items of the saved table and a short label. The commands and the label walk the accents that
 * have been placed (`composite.placed`), while the items walk the accents as specified
 * (`composite.accents`). Character codes are written by the caller's `code` function, so the same
 * routines serve different notations.
 */
#include "output/composite_text.h"

#include "base/number_format.h"
#include "model/vocabulary.h"

namespace glymix {
namespace {

// The texts are appended piece by piece: "(" + std::string trips a false
// -Wrestrict of GCC 12 at -O3 (its bug 105329).
std::string Move(DviKind kind, long double value) {
  std::string text = "(";
  text.append(DviKindName(kind)).append(" R ").append(FormatReal(value)).append(")");
  return text;
}

// The font is named before each character, even when it does not change: in DVI a POP brings back
// the position but not the font.
std::string Select(uint8_t font, uint8_t c, const CodeText& code) {
  std::string text = "(";
  text.append(DviKindName(DviKind::SelectFont)).append(" D ").append(FormatByte(font)).append(")(");
  text.append(DviKindName(DviKind::SetChar)).append(" ").append(code(c)).append(")");
  return text;
}

bool IsAlphaNum(uint8_t c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

}  // namespace

std::vector<std::string> CompositeProgram(const VirtualChar& e, const CodeText& code) {
  std::vector<std::string> lines;
  for (const PlacedAccent& p : e.composite.placed) {
    std::string line = "(";
    line.append(DviKindName(DviKind::Push)).append(")");
    // A zero distance gets no command, so an accent with right 0 and up 0.5 has a single move
    // between its PUSH and its selection.
    if (p.right != 0.0L) line += Move(DviKind::MoveRight, p.right);
    if (p.up != 0.0L) line += Move(DviKind::MoveUp, p.up);
    lines.push_back(line + Select(p.font, p.code, code) + "(" + DviKindName(DviKind::Pop) + ")");
  }
  // The base comes last and outside PUSH and POP: the POPs have undone the accents' moves, so it
  // is set at the starting point and its width alone advances the position.
  lines.push_back(Select(e.map.font, e.map.character, code));
  return lines;
}

std::vector<std::string> CompositeItems(const VirtualChar& e, const CodeText& code) {
  std::vector<std::string> items;
  for (const AccentSpec& a : e.composite.accents) {
    // A code the table gave by glyph name is written by it.
    const std::string c = a.glyph.name.empty() ? code(a.code) : "N " + a.glyph.name;
    std::string item = std::string(AccentPlaceName(a.place)) + " " + c;
    if (a.fontGiven) item += " D " + FormatByte(a.font);
    if (a.positionGiven) item += " R " + FormatReal(a.position);
    items.push_back(item);
  }
  if (e.composite.noKernLike) items.push_back(kNoKernLikeName);
  return items;
}

std::string CompositeLabel(const VirtualChar& e, const CodeText& code) {
  std::string label = IsAlphaNum(e.map.character) ? std::string(1, static_cast<char>(e.map.character))
                                            : code(e.map.character);
  for (const PlacedAccent& p : e.composite.placed) label.append("+").append(code(p.code));
  return label;
}

}  // namespace glymix
