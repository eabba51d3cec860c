#pragma once
// The work on one component font, in named steps that the run sequence
// takes in this order:
//   Start, (the font data read into the work font), CheckFont, Clean,
//   FixFontAt, Convert, Join.
// Between the steps the run sequence reads the font data and lists the
// font's LIGTABLE where TRACE asks for it.

#include <cstdint>
#include <string>

#include "base/reporter.h"
#include "engine/font_pass.h"
#include "model/font_model.h"

namespace glymix {

class FontProcessing {
 public:
  FontProcessing(Reporter& report, FontModel& model, uint8_t f);

  // Options the slot does not give itself take the global value
  // (PHANTOM, NONEXTCHAR, AUTOTFMWIDTH); the work font is emptied for the
  // font's data.
  void Start();
  // The file the font's data come from: TFMINPUT, else FONTNAME.
  std::string DataName() const;
  // The font check; the slot takes over the font's checksum (unless it
  // gave one) and its design size and units; the options in effect for
  // the font are settled, and without LIGTABLE the font's is dropped.
  void CheckFont();
  // The cleaning pass (engine/cleaning_pass.h).
  void Clean();
  // A FONTAT at or below 0 is reported and replaced by 1.0, before the
  // conversion scales with it.
  void FixFontAt();
  // The conversion pass (engine/conversion_pass.h).
  void Convert();
  // The joining pass (engine/joining_pass.h).
  void Join();

  // The options in effect for the font, once CheckFont has settled them.
  const FontOptions& Options() const { return pass_.work.options; }
  const FontPass& Pass() const { return pass_; }

 private:
  FontPass pass_;
  LigList& joinedLigList_;
  LigList& joinedBoundaryList_;
};

}  // namespace glymix
