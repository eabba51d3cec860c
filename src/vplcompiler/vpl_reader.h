#pragma once
// The reading of a whole virtual property list into a VplFont, property
// by property, as vptovf reads it: the outer level (header values,
// FONTDIMEN, LIGTABLE, BOUNDARYCHAR, VTITLE, MAPFONT, CHARACTER), with
// vptovf's checks while reading (tags given twice, STOP and SKIP where
// they cannot be, limits of its tables) and its recovery from errors.

#include "fontformat/pl_scanner.h"
#include "vplcompiler/vpl_font.h"

namespace glymix::vpl {

// Errors go through the scanner; `console` takes vptovf's other remarks.
void ReadVpl(pl::PlScanner& s, VplFont& font, pl::VptovfConsole& console);

// vptovf's report when its memory of dimensions is full.
void ReportDimensionOverflow(pl::PlScanner& s, pl::VptovfConsole& console);

}  // namespace glymix::vpl
