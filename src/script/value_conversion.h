#pragma once
// The prefix notation of values ("C a", "D 65", "A+ D 60 D 5", "@+ cm r10")
// converted to the program's four value types. Each call takes one value
// off the front of `text` and leaves the rest there; with mustConsumeAll
// a non-empty rest is reported. Errors are reported and the value is 0.

#include <cstdint>
#include <optional>
#include <string>

#include "script/source_reader.h"

namespace glymix {

struct Script;

uint8_t ConvertToByte(Script& script, std::string& text, bool mustConsumeAll);
int32_t ConvertToInteger(Script& script, std::string& text, bool mustConsumeAll);
long double ConvertToReal(Script& script, std::string& text, bool mustConsumeAll);
std::string ConvertToString(Script& script, std::string& text, bool mustConsumeAll);

// The two-line report of one conversion problem: the text the reporting
// call received and the detail; then the position report inside a script.
void ReportConversionError(Script& script, const std::string& target, const std::string& received,
                           const std::string& detail);

// The notations a code or a font number is written in, as the messages
// name them; a code may also be given by its glyph name.
inline constexpr const char* kCodeNotations = "C x, D n, O n, H n, B n";
inline constexpr const char* kGlyphNameNotation = "N name";

enum class ByteKind : uint8_t { Code, FontNumber, Face, Number };

// The operator a value belongs to, as the message of a value left out
// names it: its list, its name and its text ("CHARACTER/SETCHAR C one";
// "CHARACTER C one" without a list). Built only when that happens.
struct OperatorNamed {
  const char* list;  // "" for a top-level operator
  const OperatorBuffer& op;
  std::string Text() const;
};

// A code or font number that must convert: when it does not (any
// conversion problem), nothing takes its place; the error names the
// operator as left out and the valid notations.
std::optional<uint8_t> CheckedByte(Script& script, std::string& text, bool mustConsumeAll,
                                   ByteKind kind, const OperatorNamed& what);
// A real that must convert: when it does not, nothing takes its place;
// the error names the operator as left out ("a real is written R x").
std::optional<long double> CheckedReal(Script& script, std::string& text, bool mustConsumeAll,
                                       const OperatorNamed& what);

// An integer that must convert (a checksum, a count, an index): when it
// does not, nothing takes its place; the error names the operator as left
// out ("an integer is written C x, D n, O n, H n, B n").
std::optional<int32_t> CheckedInteger(Script& script, std::string& text, bool mustConsumeAll,
                                      const OperatorNamed& what);

// The same for a whole parameter text.
inline std::optional<uint8_t> CodeValue(Script& script, std::string text,
                                        const OperatorNamed& what) {
  return CheckedByte(script, text, true, ByteKind::Code, what);
}
inline std::optional<uint8_t> FontNumberValue(Script& script, std::string text,
                                              const OperatorNamed& what) {
  return CheckedByte(script, text, true, ByteKind::FontNumber, what);
}
inline std::optional<uint8_t> NumberValue(Script& script, std::string text,
                                          const OperatorNamed& what) {
  return CheckedByte(script, text, true, ByteKind::Number, what);
}
inline std::optional<int32_t> CheckedIntegerValue(Script& script, std::string text,
                                                  const OperatorNamed& what) {
  return CheckedInteger(script, text, true, what);
}
inline std::optional<long double> CheckedRealValue(Script& script, std::string text,
                                                   const OperatorNamed& what) {
  return CheckedReal(script, text, true, what);
}

// Whole-text conversions of a parameter text (mustConsumeAll set).
inline uint8_t ByteValue(Script& script, std::string text) {
  return ConvertToByte(script, text, true);
}
inline int32_t IntegerValue(Script& script, std::string text) {
  return ConvertToInteger(script, text, true);
}
inline long double RealValue(Script& script, std::string text) {
  return ConvertToReal(script, text, true);
}
inline std::string StringValue(Script& script, std::string text) {
  return ConvertToString(script, text, true);
}

}  // namespace glymix
