#include "engine/output_preparation.h"

#include <algorithm>
#include <array>

#include "base/limits.h"
#include "base/number_format.h"
#include "engine/output_lig_check.h"

namespace glymix {
namespace {

void CorrectFace(Reporter& report, HeaderData& header) {
  if (header.face >= 0) return;
  report.Report(Message::Warning("Font Face < 0 : " + FormatInt(header.face))
                    .Then("Font Face is set to 0"));
  header.face = 0;
}

// TeX takes a design size from 1 up to below 2048 points.
void CorrectDesignSize(Reporter& report, HeaderData& header) {
  if (header.designSize < 1.0L) {
    report.Report(Message::Warning("DESIGNSIZE < 1.0 : " + FormatRealSci(header.designSize))
                      .Then("DESIGNSIZE is set to 1.0"));
    header.designSize = 1.0L;
  }
  if (header.designSize >= kDimensionBound) {
    report.Report(Message::Warning("DESIGNSIZE >= 2048.0 : " + FormatRealSci(header.designSize))
                      .Then("DESIGNSIZE is set to 2047.99"));
    header.designSize = kLargestDesignSize;
  }
}

// The boundary program has its own list and its own label line.
void CheckNoBoundaryLabels(Reporter& report, const LigList& list) {
  for (const LigRecord* r = list.head; r; r = r->next)
    if (r->kind == TLig::LabelBoundary)
      report.Report(Message::ErrorNoFlag("LABEL BOUNDARYCHAR appears").Internal());
}

// Derives the box of a character built from DVI commands by following
// its moves, where the table gave no metrics of its own.
void DeriveDviMetrics(Reporter& report, CharMapEntry& e) {
  long double h = 0.0L, v = 0.0L, height = 0.0L, depth = 0.0L;
  std::array<std::pair<long double, long double>, kDviStackSize> stack{};
  std::size_t depthOfStack = 0;
  for (const DviNode& n : e.dviList) {
    switch (n.kind) {
      case DviKind::SetChar:
        h += n.width;
        height = std::max(height, v + n.height);
        depth = std::max(depth, n.depth - v);
        break;
      case DviKind::SetRule:
        h += n.value2;
        height = std::max(height, v + n.value1);
        break;
      case DviKind::MoveRight: h += n.value1; break;
      case DviKind::MoveLeft: h -= n.value1; break;
      case DviKind::MoveUp:
      case DviKind::MoveDown:
        v += n.kind == DviKind::MoveUp ? n.value1 : -n.value1;
        height = std::max(height, v);
        depth = std::max(depth, -v);
        break;
      case DviKind::Push:
        if (depthOfStack == kDviStackSize) {
          report.Report(Message::ErrorNoFlag("Push/Pop DVI Stack is exhausted").Internal());
        } else {
          stack[depthOfStack++] = {h, v};
        }
        break;
      case DviKind::Pop:
        if (depthOfStack == 0) {
          report.Report(Message::ErrorNoFlag("Push/Pop DVI Stack error").Internal());
        } else {
          --depthOfStack;
          h = stack[depthOfStack].first;
          v = stack[depthOfStack].second;
        }
        break;
      case DviKind::SelectFont:
      case DviKind::Special:
      case DviKind::SpecialHex:
        break;
    }
  }
  if (!e.tfmData && !e.mapFontGiven && !e.mapCharGiven) {
    if (!e.charWdGiven) e.charWd = h;
    if (!e.charHtGiven) e.charHt = height;
    if (!e.charDpGiven) e.charDp = depth;
  }
  if (!e.pkWidthGiven) e.pkWidth = h;
}

}  // namespace

void PrepareOutput(Reporter& report, FontModel& model) {
  CheckOutputLigtable(report, model);
  HeaderData& header = model.settings.header.data;
  CorrectFace(report, header);
  CorrectDesignSize(report, header);
  CheckNoBoundaryLabels(report, model.joinedBoundaryList);
  CheckNoBoundaryLabels(report, model.joinedLigList);
  CheckNoBoundaryLabels(report, model.settings.tableLigTable);
  for (CharMapEntry& e : model.chars)
    if (e.status == CharStatus::SetDvi) DeriveDviMetrics(report, e);
}

}  // namespace glymix
