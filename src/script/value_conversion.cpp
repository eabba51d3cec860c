#include "script/value_conversion.h"

#include "driver/run_context.h"

namespace glymix {

// Placeholders until the conversions land.
uint8_t ConvertToByte(RunContext&, std::string& text, bool) { text.clear(); return 0; }
int32_t ConvertToInteger(RunContext&, std::string& text, bool) { text.clear(); return 0; }
long double ConvertToReal(RunContext&, std::string& text, bool) { text.clear(); return 0.0L; }
std::string ConvertToString(RunContext&, std::string& text, bool) { text.clear(); return {}; }

}  // namespace glymix
