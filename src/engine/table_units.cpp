/*
 * Rescales in place, by one common factor, the lengths read from the mapping table. Nothing
 * records that this was done, so a second call on the same settings and characters would scale
 * them again.
 */
#include "engine/table_units.h"

#include <optional>

#include "base/limits.h"

namespace glymix {
namespace {

void ScaleDviList(DviList& list, long double scale) {
  for (DviNode& n : list) {
    switch (n.kind) {
      case DviKind::SetRule:
        n.value1 *= scale;
        n.value2 *= scale;
        break;
      case DviKind::MoveRight:
      case DviKind::MoveLeft:
      case DviKind::MoveUp:
      case DviKind::MoveDown:
        n.value1 *= scale;
        break;
      default:
        break;
    }
  }
}

}  // namespace

long double ConvertTableValues(RunSettings& settings, VirtualCharTable& chars) {
  const HeaderData& out = settings.header.data;
  // With TBFSIZE 10, TBFUNITS 1000, DESIGNSIZE 10 and DESIGNUNITS 1 the factor is 10 / 10000 =
  // 0.001, so a table value of 500 becomes 0.5.
  const long double scale =
      (settings.tbfSize * out.designUnits) / (settings.tbfUnits * out.designSize);
  for (int k = 2; k <= kFontDimenCount; ++k) settings.header.fontDimen[k] *= scale;
  // A code keeps the table's own values as its metrics.
  auto convert = [scale](long double& value, std::optional<long double>& given) {
    // An absent given value leaves the metric untouched; otherwise both take the same scaled
    // number.
    if (given) value = *given *= scale;
  };
  for (VirtualChar& e : chars) {
    convert(e.charWd, e.given.charWd);
    convert(e.charHt, e.given.charHt);
    convert(e.charDp, e.given.charDp);
    convert(e.charIc, e.given.charIc);
    convert(e.pkWidth, e.given.pkWidth);
    if (e.glyph == GlyphSource::DviProgram) ScaleDviList(e.dviList, scale);
  }
  for (LigRecord* r = settings.ownLigTable.head; r; r = r->next)
    if (r->kind == TLig::Krn) r->kern *= scale;
  return scale;
}

}  // namespace glymix
