#include "model/lig_record_text.h"

namespace glymix {
namespace {

// PutLigRecordText's pieces gathered in one string.
struct TextOut {
  std::string& text;
  const CodeText& code;
  void Put(std::string_view piece) { text += piece; }
  void Code(uint8_t c) { text += code(c); }
  void Real(long double x) { text += FormatReal(x); }
};

}  // namespace

std::string LigRecordText(const LigRecord& r, const CodeText& code) {
  // The room covers "(KRN O 101 R -0.123456789)" and the longest ligature
  // with codes in any form.
  std::string text;
  text.reserve(40);
  TextOut out{text, code};
  PutLigRecordText(r, out);
  return text;
}

}  // namespace glymix
