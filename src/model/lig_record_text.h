#pragma once
// A LIGTABLE record in property-list form, "(KRN C A R -0.5)", as the
// TRACE listing, the VPL file and the resulting MAP TABLE write it. The
// caller says how a character code is written.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "base/number_format.h"
#include "model/lig_list.h"
#include "model/vocabulary.h"

namespace glymix {

using CodeText = std::function<std::string(uint8_t)>;

std::string LigRecordText(const LigRecord& record, const CodeText& code);

// The same text put piece by piece into `out`, which has
// Put(std::string_view), Code(uint8_t) for a character code and
// Real(long double) for a kern: the VPL writer puts thousands of records
// into its text this way, with no string of their own.
template <class Out>
void PutLigRecordText(const LigRecord& r, Out& out) {
  out.Put("(");
  out.Put(LigKindName(r.kind));
  switch (r.kind) {
    case TLig::Label:
      out.Put(" ");
      out.Code(r.char1);
      break;
    case TLig::LabelBoundary:
    case TLig::Stop:
      break;
    case TLig::Krn:
      out.Put(" ");
      out.Code(r.char1);
      out.Put(" R ");
      out.Real(r.kern);
      break;
    case TLig::Skip:
      out.Put(" D ");
      out.Put(FormatByte(r.char1));
      break;
    default:
      out.Put(" ");
      out.Code(r.char1);
      out.Put(" ");
      out.Code(r.char2);
      break;
  }
  out.Put(")");
}

}  // namespace glymix
