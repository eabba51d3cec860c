/*
 * Writes one ligature record as a property-list entry, with the caller's function spelling the
 * character codes.
 */
#include "model/lig_record_text.h"

#include "base/number_format.h"
#include "model/vocabulary.h"

namespace glymix {

std::string LigRecordText(const LigRecord& r, const CodeText& code) {
  switch (r.kind) {
    case TLig::Label: return "(LABEL " + code(r.char1) + ")";
    case TLig::LabelBoundary: return "(LABEL BOUNDARYCHAR)";
    case TLig::Krn: return "(KRN " + code(r.char1) + " R " + FormatReal(r.kern) + ")";
    case TLig::Stop: return "(STOP)";
    // Here char1 is a count, not a character, so it bypasses the caller's code function.
    case TLig::Skip: return "(SKIP D " + FormatByte(r.char1) + ")";
    default:
      return std::string("(") + LigKindName(r.kind) + " " + code(r.char1) + " " + code(r.char2) +
             ")";
  }
}

}  // namespace glymix
