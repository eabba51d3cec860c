#pragma once
// Reads the bytes of a TFM file into plain data and checks them as tftopl
// does. What tftopl (and TeX) would call a bad file is refused with a
// TfmError; what tftopl only remarks on, such as bytes after the last
// word, is accepted and noted in Font::notes.

#include <cstdint>
#include <span>

#include "fontformat/tfm_font.h"
#include "fontformat/tfm_lig_program.h"

namespace glymix::tfm {

// The font of a whole TFM file. Throws TfmError, whose text says what is
// wrong: a file that is empty, cut short or no TFM at all, lengths that do
// not add up, an index or pointer outside its table, a lig/kern program
// that runs off its end or loops, an unknown ligature op code, a reference
// to a character the font does not have, a dimension out of range.
Font ReadTfm(std::span<const uint8_t> bytes);
// The same, and the map of its lig/kern program that the checks made
// (MapLigProgram's), for a reader that goes on to list the program.
Font ReadTfm(std::span<const uint8_t> bytes, LigProgramMap& program);

// True when the bytes begin as a TFM file does: twelve lengths that add
// up. A text file practically never does.
bool LooksLikeTfm(std::span<const uint8_t> bytes);

}  // namespace glymix::tfm
