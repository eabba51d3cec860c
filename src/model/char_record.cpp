/*
 * Empties character records; shrink_to_fit follows clear() because clearing alone keeps the
 * vector's memory.
 */
#include "model/char_record.h"

namespace glymix {

void ResetCharTable(CharTable& table) {
  for (CharRecord& c : table) c = CharRecord{};
}

void FreeDVIList(CharRecord& entry) {
  entry.dviList.clear();
  entry.dviList.shrink_to_fit();
}

}  // namespace glymix
