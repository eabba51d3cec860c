#pragma once
// MAPFONT (FONT): declares a component font slot; INCLUDECHAR, shared
// with OPTIONS.

#include "model/font_slot.h"
#include "script/source_reader.h"

namespace glymix {

struct Script;
struct FontModel;

// Where an INCLUDECHAR sub-list stores its keywords.
struct IncludeCharTarget {
  IncludeCharMode& mode;
  bool& modeGiven;
  bool& noNextChar;
  bool& noNextCharGiven;
};

void ReadMapFont(Script& script, FontModel& model, OperatorResult r, OperatorBuffer& op);
void ReadIncludeChar(Script& script, OperatorResult r, OperatorBuffer& op,
                     IncludeCharTarget target);

}  // namespace glymix
