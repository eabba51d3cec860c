/*
 * Takes one component font through its stages, all working on the same slot and work font.
 * CheckFont has to precede Convert, which divides by the design values it repairs and rescales the
 * metrics it notes for composites. FixFontAt also has to come before Convert, whose scale factor
 * includes FONTAT.
 */
#include "engine/font_processing.h"

#include "base/number_format.h"
#include "base/text_format.h"
#include "engine/cleaning_pass.h"
#include "engine/composite_placement.h"
#include "engine/conversion_pass.h"
#include "engine/font_check.h"
#include "engine/joining_pass.h"

namespace glymix {

FontProcessing::FontProcessing(Reporter& report, FontModel& model, uint8_t f)
    : pass_(FontPassOf(report, model, f)),
      joinedLigList_(model.joinedLigList),
      joinedBoundaryList_(model.joinedBoundaryList) {}

void FontProcessing::Start() {
  // Options the MAPFONT left open take the global value; those given for the font stay.
  FontSlot& slot = pass_.slot;
  const OptionSet& global = pass_.settings.options;
  if (!slot.phantomGiven) slot.phantom = global.phantom;
  if (!slot.noNextCharGiven) slot.noNextChar = global.noNextChar;
  if (!slot.autoTfmWidthGiven) slot.autoTfmWidth = global.autoTfmWidth;
  ResetWorkFont(pass_.work);
}

std::string FontProcessing::DataName() const {
  const FontSlot& slot = pass_.slot;
  return IsEmptyOrBlank(slot.tfmInput) ? slot.fontName : slot.tfmInput;
}

void FontProcessing::CheckFont() {
  WorkFont& work = pass_.work;
  FontSlot& slot = pass_.slot;
  FontCheck(pass_.report, pass_.settings, work.header.data, work.header.fontDimen,
            work.boundaryChar, PresentShapes(work.chars), work.ligList, nullptr,
            work.ligProgramsChecked);
  // The flag vouches only for the programs as they were read, so it is used once and cleared
  // before later passes change them.
  work.ligProgramsChecked = false;
  // Composites take their glyphs' metrics in the font's own units.
  NoteComposedGlyphs(pass_.chars, pass_.font, work);
  if (!slot.checksumGiven) slot.checksum = work.header.data.checksum;
  // Copied after FontCheck, so the slot receives the repaired values.
  slot.designSize = work.header.data.designSize;
  slot.designUnits = work.header.data.designUnits;

  const OptionSet& global = pass_.settings.options;
  FontOptions& opt = work.options;
  opt.trace = slot.traceGiven ? slot.trace : global.trace;
  opt.includeChar = slot.includeCharGiven ? slot.includeChar : global.includeChar;
  opt.ligTable = slot.ligTableGiven ? slot.ligTable : global.ligTable;
  opt.newDiscard = slot.newDiscardGiven ? slot.newDiscard : global.newDiscard;
  // The list is emptied only now, so its programs are checked even when the font's LIGTABLE is not
  // wanted.
  if (!opt.ligTable) work.ligList.clear();
}

void FontProcessing::Clean() { CleaningPass(pass_); }

void FontProcessing::FixFontAt() {
  FontSlot& slot = pass_.slot;
  // A FONTAT of 0 would turn every scaled metric and kern into 0, and a negative one would flip
  // their signs.
  if (!(slot.fontAt <= 0.0L)) return;
  pass_.report.Report(Message::Error("FONTAT for " + ComponentFontText(slot, pass_.font) +
                                     " is < 0 : " + FormatRealSci(slot.fontAt))
                          .Then("FONTAT is set to 1.0"));
  slot.fontAt = 1.0L;
}

void FontProcessing::Convert() { ConversionPass(pass_); }

void FontProcessing::Join() { JoiningPass(pass_, joinedLigList_, joinedBoundaryList_); }

}  // namespace glymix
