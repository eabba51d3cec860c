#include "model/font_model.h"

namespace glymix {

void FontModel::Reset() {
  for (FontSlot& s : slots) s = FontSlot{};
  ResetCharTable(chars);
  settings = RunSettings{};
  ResetWorkFont(work);
  joinedLigList.clear();
  joinedBoundaryList.clear();
  charIndex.fill(nullptr);
}

void ResetWorkFont(WorkFont& work) {
  work.header.Reset();
  ResetCharTable(work.chars);
  work.ligList.clear();
  work.boundaryList.clear();
  work.labels.fill(false);
  for (auto& p : work.prototypes) p.clear();
}

}  // namespace glymix
