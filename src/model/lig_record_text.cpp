#include "model/lig_record_text.h"

#include "base/number_format.h"
#include "model/vocabulary.h"

namespace glymix {

std::string LigRecordText(const LigRecord& r, const CodeText& code) {
  // Made in one string: a VPL writes thousands of these. The room covers
  // "(KRN O 101 R -0.123456789)" and the longest ligature with codes in
  // any form.
  std::string text;
  text.reserve(40);
  text += '(';
  text += LigKindName(r.kind);
  switch (r.kind) {
    case TLig::Label:
      text += ' ';
      text += code(r.char1);
      break;
    case TLig::LabelBoundary:
    case TLig::Stop:
      break;
    case TLig::Krn:
      text += ' ';
      text += code(r.char1);
      text += " R ";
      text += FormatReal(r.kern);
      break;
    case TLig::Skip:
      text += " D ";
      text += FormatByte(r.char1);
      break;
    default:
      text += ' ';
      text += code(r.char1);
      text += ' ';
      text += code(r.char2);
      break;
  }
  text += ')';
  return text;
}

}  // namespace glymix
