/*
 * Sorts the ligature/kern labels, decides how many words must precede the program, and shifts
 * every reference by that number. The remainders and the boundary address are changed in place, so
 * a second call on the same font would shift them again.
 */
#include "vplcompiler/lig_kern_layout.h"

#include "vplcompiler/vptovf_arithmetic.h"

namespace glymix::vpl {

namespace {
struct Label {
  int step;
  int code;
};
}  // namespace

std::vector<pl::FourBytes> LayOutLigKern(VplFont& f, int bc, int ec) {
  // The labels sorted by step, characters of equal steps in code order,
  // after a sentinel below every step.
  std::vector<Label> labels{{-1, 0}};
  for (int c = bc; c <= ec; ++c) {
    if (f.charTag[c] != static_cast<uint8_t>(tfm::Tag::Lig)) continue;
    size_t i = labels.size();
    labels.push_back({});
    // Insertion from the top; the sentinel's step of -1 stops the walk without a bounds test.
    while (labels[i - 1].step > f.charRemainder[c]) {
      labels[i] = labels[i - 1];
      --i;
    }
    labels[i] = {f.charRemainder[c], c};
  }
  int top = static_cast<int>(labels.size()) - 1;

  bool boundaryWord = f.bchar < VplLimits::kNoBoundary;
  int offset = boundaryWord ? 1 : 0;
  int s = top;
  if (labels[s].step + offset > 255) {
    // The first redirection word can name the boundary character too.
    offset = 0;
    boundaryWord = false;
    // Each pass gives one word to one distinct step, and each new word pushes the remaining labels
    // up by one, so the test includes offset. Steps 10, 300, 300, 400 give 400 word 0 and both
    // 300s word 1; 10 then fits and becomes 12.
    do {
      f.charRemainder[labels[s].code] = offset;
      while (labels[s - 1].step == labels[s].step) {
        --s;
        f.charRemainder[labels[s].code] = offset;
      }
      ++offset;
      --s;
    } while (offset + labels[s].step >= 256);
  }
  if (offset > 0) {
    for (; s > 0; --s) f.charRemainder[labels[s].code] += offset;
  }
  if (f.BoundaryLabel() < VplLimits::kNoLabel && f.nl > 0) {
    int address = f.BoundaryLabel() + offset;
    f.ligKern[f.nl - 1][2] = LowByte(address / 256);
    f.ligKern[f.nl - 1][3] = LowByte(address % 256);
  }

  std::vector<pl::FourBytes> words;
  if (boundaryWord) {
    words.push_back({tfm::kBoundaryFlag, static_cast<uint8_t>(f.bchar), 0, 0});
    return words;
  }
  // Walks the labels downwards again in the order the words were assigned, so word 0 holds the
  // highest address; in that example 402, then 302.
  int l = top;
  for (int i = 1; i <= offset; ++i) {
    int t = labels[l].step;
    int address = t + offset;
    if (f.bchar < VplLimits::kNoBoundary)
      words.push_back({tfm::kBoundaryFlag, static_cast<uint8_t>(f.bchar), LowByte(address / 256),
                       LowByte(address % 256)});
    else
      words.push_back({tfm::kLongStartFlag, 0, LowByte(address / 256), LowByte(address % 256)});
    do --l;
    while (labels[l].step >= t);
  }
  return words;
}

}  // namespace glymix::vpl
