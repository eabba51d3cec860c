#pragma once
// Writes the resulting MAP TABLE (SAVETABLE), readable by a later run.

#include <string>

#include "base/date_text.h"
#include "base/line_sink.h"
#include "model/font_model.h"
#include "script/script_variable.h"

namespace glymix {

// What the saved table's heading names: the table it comes from and when.
struct SavedTableSource {
  std::string mapTableName;
  DateTime date;
};

void WriteMapTable(const FontModel& model, const VariableList& variables,
                   const SavedTableSource& source, LineSink& out);

}  // namespace glymix
