#pragma once
// The virtual header is completed from its sources, in this order: the
// header font (the one HEADER names with FONT, font 0 without one), at
// its FONTAT, then the HEADER's FILE, at its own design size; what the
// MAP TABLE's HEADER gave itself wins over both (HeaderMerge). The run
// sequence reads each source into the work font's header between the
// steps.

#include "base/reporter.h"
#include "model/font_model.h"

namespace glymix {

class HeaderSources {
 public:
  HeaderSources(Reporter& report, FontModel& model) : report_(report), model_(model) {}

  // The slot of the header font; none where the table names none (a
  // negative FONT) or names a font it does not define (reported).
  const FontSlot* HeaderFont();
  // Merges the header font's data, read into `source`.
  void MergeHeaderFont(const FontSlot& slot, HeaderTriple& source);
  // Merges the data of the HEADER's FILE, read into `source`.
  void MergeHeaderFile(HeaderTriple& source);
  // Every later step converts with the virtual DESIGNSIZE and
  // DESIGNUNITS: they are made what the VPL can carry now, not after use.
  void Finish();

 private:
  Reporter& report_;
  FontModel& model_;
};

}  // namespace glymix
