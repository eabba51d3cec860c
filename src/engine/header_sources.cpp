/*
 * Picks the sources that complete the virtual header and passes each to HeaderMerge with the size
 * it is to be taken at; HeaderFont can return null, so its result is tested before MergeHeaderFont
 * gets it.
 */
#include "engine/header_sources.h"

#include "base/limits.h"
#include "base/number_format.h"
#include "engine/font_check.h"

namespace glymix {

const FontSlot* HeaderSources::HeaderFont() {
  const RunSettings& s = model_.settings;
  // The table's own setting stays as it was given (the saved table
  // writes it).
  const int n = s.headerFont == kHeaderFontNotGiven ? 0 : s.headerFont;
  if (n < 0) return nullptr;
  // The range test comes before the index, so a number above kMaxFont ends in the same report as
  // an undefined slot.
  if (n <= kMaxFont && model_.slots[static_cast<std::size_t>(n)].defined)
    return &model_.slots[static_cast<std::size_t>(n)];
  report_.Info("Font number " + FormatInt(n) + " is not defined");
  return nullptr;
}

void HeaderSources::MergeHeaderFont(const FontSlot& slot, HeaderTriple& source) {
  HeaderMerge(report_, model_.settings, source, slot.fontAt, slot.fontAtGiven);
}

void HeaderSources::MergeHeaderFile(HeaderTriple& source) {
  // A file has no FONTAT of its own, so its design size takes that place and is passed as not
  // given.
  HeaderMerge(report_, model_.settings, source, source.data.designSize, false);
}

void HeaderSources::Finish() { CorrectDesignValues(report_, model_.settings.header.data); }

}  // namespace glymix
