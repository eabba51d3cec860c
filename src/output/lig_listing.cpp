#include "output/lig_listing.h"

#include <cstdio>

#include "driver/number_format.h"
#include "driver/run_context.h"

namespace glymix {
namespace {

// The engine's mark on a record, five characters wide.
const char* StateMark(LigState state) {
  switch (state) {
    case LigState::Idle: return ".....";
    case LigState::Replaced: return "..M..";
    case LigState::Deleted: return "-----";
    case LigState::Active: return "     ";
    case LigState::Bound: return "Bound";
    case LigState::Added: return "+++++";
  }
  return "?????";
}

void ListRecords(RunContext& ctx, const LigList& list) {
  unsigned position = 0;
  for (const LigRecord* r = list.head; r; r = r->next) {
    char number[16];
    std::snprintf(number, sizeof number, "%4u", ++position);
    ctx.Log(std::string(number) + "   " + StateMark(r->state) + "   " + LigRecordText(ctx, *r));
  }
}

}  // namespace

std::string LigRecordText(const RunContext& ctx, const LigRecord& r) {
  switch (r.kind) {
    case TLig::Label: return "(LABEL " + ctx.CharCode(r.char1) + ")";
    case TLig::LabelBoundary: return "(LABEL BOUNDARYCHAR)";
    case TLig::Krn: return "(KRN " + ctx.CharCode(r.char1) + " R " + FormatReal(r.kern) + ")";
    case TLig::Stop: return "(STOP)";
    case TLig::Skip: return "(SKIP D " + FormatByte(r.char1) + ")";
    default:
      return std::string("(") + LigKindName(r.kind) + " " + ctx.CharCode(r.char1) + " " +
             ctx.CharCode(r.char2) + ")";
  }
}

void ListLigtable(RunContext& ctx, const std::string& title, const LigList& mainList,
                  const LigList& boundaryList) {
  if (mainList.empty() && boundaryList.empty()) return;
  // A listing belongs in the LOG only, whoever calls it.
  const bool echo = ctx.state.consoleEcho;
  ctx.state.consoleEcho = false;
  ctx.Log(" ");
  ctx.Log("### LIGTABLE : " + title);
  if (!boundaryList.empty()) {
    ctx.Log("    BOUNDARYCHAR LIGTABLE");
    ListRecords(ctx, boundaryList);
  }
  if (!mainList.empty()) {
    ctx.Log("    MAIN LIGTABLE");
    ListRecords(ctx, mainList);
  }
  ctx.Log("  ");
  ctx.state.consoleEcho = echo;
}

}  // namespace glymix
