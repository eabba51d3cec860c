#pragma once
// The prefix notation of values ("C a", "D 65", "A+ D 60 D 5", "@+ cm r10")
// converted to the program's four value types. Each call takes one value
// off the front of `text` and leaves the rest there; with mustConsumeAll
// a non-empty rest is reported. Errors are reported and the value is 0.

#include <cstdint>
#include <string>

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
