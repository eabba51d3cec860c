#include "model/lig_record_text.h"

#include "base/number_format.h"
#include "model/vocabulary.h"

namespace glymix {

std::string LigRecordText(const LigRecord& r, const CodeText& code) {
  const std::string open = std::string("(") + LigKindName(r.kind);
  switch (r.kind) {
    case TLig::Label: return open + " " + code(r.char1) + ")";
    case TLig::LabelBoundary:
    case TLig::Stop: return open + ")";
    case TLig::Krn: return open + " " + code(r.char1) + " R " + FormatReal(r.kern) + ")";
    case TLig::Skip: return open + " D " + FormatByte(r.char1) + ")";
    default: return open + " " + code(r.char1) + " " + code(r.char2) + ")";
  }
}

}  // namespace glymix
