#pragma once
// How a composite character is written: its MAP program in the VPL, its
// accents in the saved MAP TABLE, its label in the proof sheet.

#include <string>
#include <vector>

#include "model/virtual_char.h"
#include "model/lig_record_text.h"

namespace glymix {

// The DVI commands of a placed composite, one line each without indent:
// each accent inside PUSH and POP, moved right and up, then the base.
std::vector<std::string> CompositeProgram(const VirtualChar& e, const CodeText& code);

// The accents and NOKERNLIKE as the MAP TABLE gives them, each the text
// inside its parentheses ("ACCENT O 23 D 1", "BELOWACCENT O 13 R 0.85").
std::vector<std::string> CompositeItems(const VirtualChar& e, const CodeText& code);

// "e+'23": the base (a letter or digit as itself, else `code`) and each
// accent that is set.
std::string CompositeLabel(const VirtualChar& e, const CodeText& code);

}  // namespace glymix
