/*
 * Reports the linked records of a boundary and a main LIGTABLE program, one entry per record with
 * its position, state mark and text; the boundary program comes first, and an empty one gets no
 * heading.
 */
#include "output/lig_listing.h"

#include "base/number_format.h"
#include "model/lig_record_text.h"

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

// The position right-aligned in four characters (more digits widen it).
std::string Position(unsigned position) {
  char digits[12];
  int n = 0;
  // Digits come out last first: 120 is stored as 0, 2, 1 and read from the end. Testing afterwards
  // gives 0 its one digit.
  do {
    digits[n++] = static_cast<char>('0' + position % 10);
    position /= 10;
  } while (position != 0);
  // From five digits on, 4 - n is negative and would convert to a huge size.
  std::string out(n < 4 ? static_cast<std::size_t>(4 - n) : 0, ' ');
  while (n > 0) out += digits[--n];
  return out;
}

void ListRecords(Reporter& report, const RunSettings& settings, const LigList& list) {
  const CodeText code = [&](uint8_t c) { return settings.CharCode(c); };
  // Local to the call, so both programs number from 1.
  unsigned position = 0;
  for (const LigRecord* r = list.head; r; r = r->next) {
    report.Info(Position(++position) + "   " + StateMark(r->state) + "   " +
                LigRecordText(*r, code));
  }
}

}  // namespace

void ListLigtable(Reporter& report, const RunSettings& settings, const std::string& title,
                  const LigList& mainList, const LigList& boundaryList) {
  if (mainList.empty() && boundaryList.empty()) return;
  // Needs a name: a temporary would end before the reports below.
  ConsoleEchoOff logOnly(report);
  report.Info(" ");
  report.Info("### LIGTABLE : " + title);
  if (!boundaryList.empty()) {
    report.Info("    BOUNDARYCHAR LIGTABLE");
    ListRecords(report, settings, boundaryList);
  }
  if (!mainList.empty()) {
    report.Info("    MAIN LIGTABLE");
    ListRecords(report, settings, mainList);
  }
  report.Info("  ");
}

}  // namespace glymix
