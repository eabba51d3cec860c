/*
 * Joins, measures and re-ends a singly linked list whose stored tail spares Append a walk.
 */
#include "model/lig_list.h"

namespace glymix {

void LigList::Append(LigList& other) {
  if (other.empty()) return;
  if (tail) tail->next = other.head; else head = other.head;
  tail = other.tail;
  // The records were relinked, not copied, so other must let go of them.
  other.clear();
}

void LigList::FixTail() {
  tail = head;
  if (!tail) return;
  while (tail->next) tail = tail->next;
}

std::size_t LigList::size() const {
  std::size_t n = 0;
  for (const LigRecord* r = head; r; r = r->next) ++n;
  return n;
}

}  // namespace glymix
