#include "maptable/options_reader.h"

#include <algorithm>

#include "driver/run_context.h"
#include "driver/text_format.h"
#include "maptable/map_font_reader.h"
#include "maptable/map_table_reader.h"
#include "script/value_conversion.h"

namespace glymix {
namespace {

using table_reading::Fail;
using table_reading::ForEachSubOperator;
using table_reading::Warn;

// One OPTIONS keyword without a sub-list; false for an unknown one.
bool SetOption(RunContext& ctx, OptionSet& o, const OperatorBuffer& op) {
  const std::string& n = op.name;
  if (n == "TRACE") {
    o.trace = op.length <= 0 ? 2 : std::min<uint8_t>(ByteValue(ctx, GetParameterText(op)), 3);
  } else if (n == "NOTRACE") {
    o.trace = 0;
  } else if (n == "PHANTOM") {
    o.phantom = true;
  } else if (n == "NOLIGTABLE") {
    o.ligTable = false;
  } else if (n == "LIGTABLE") {
    o.ligTable = true;
  } else if (n == "NEWDISCARD") {
    o.newDiscard = true;
  } else if (n == "NONEWDISCARD") {
    o.newDiscard = false;
  } else if (n == "SCREEN") {
    o.screen = true;
  } else if (n == "NOSCREEN") {
    o.screen = false;
  } else if (n == "AUTOTFMWIDTH") {
    o.autoTfmWidth = true;
  } else if (n == "NOAUTOTFMWIDTH") {
    o.autoTfmWidth = false;
  } else if (n == "AUTOTFMCHAR") {
    o.autoTfmFont = ByteValue(ctx, GetParameterText(op));
    o.autoTfmMode = AutoTfmMode::AutoTfmChar;
  } else if (n == "AUTOTFMMAPCHAR") {
    o.autoTfmFont = ByteValue(ctx, GetParameterText(op));
    o.autoTfmMode = AutoTfmMode::AutoTfmMapChar;
  } else {
    return false;
  }
  return true;
}

}  // namespace

void ReadOptions(RunContext& ctx, OperatorResult r, OperatorBuffer& op) {
  OptionSet& o = ctx.model.settings.options;
  if (op.length > 0)
    Warn(ctx, {"*** Warning : OPTIONS with the string parameter.",
               "              Parameter is ignored."});
  ForEachSubOperator(ctx, r, op, [&](OperatorResult s, int& depth) {
    if (s == OperatorResult::OperatorOpen) {
      if (op.name == "INCLUDECHAR") {
        // The global options keep no given flags.
        bool modeGiven = false;
        bool noNextCharGiven = false;
        ReadIncludeChar(ctx, s, op, {o.includeChar, modeGiven, o.noNextChar, noNextCharGiven});
      } else {
        Fail(ctx, {"*** Error : Unknown parameter OPTION/" + op.name + " is ignored"});
        ctx.reader.SkipOperator(s, op);
      }
      return;
    }
    if (depth != 1) return;
    const std::string& n = op.name;
    if (op.length > 0 && n != "TRACE" && n != "AUTOTFMCHAR" && n != "AUTOTFMMAPCHAR")
      Warn(ctx, {"*** Warning : OPTIONS/" + n + " string parameter is ignored"});
    if (!SetOption(ctx, o, op))
      Fail(ctx, {"*** Error : Unknown parameter OPTIONS/" + n + " is ignored"});
  });
}

void ReadOutput(RunContext& ctx, OperatorResult r, OperatorBuffer& op) {
  RunSettings& s = ctx.model.settings;
  if (op.length > 0) {
    if (!s.outputName.empty()) Warn(ctx, {"*** Warning : OUTPUT font name is redefined"});
    s.outputName = Cut(StringValue(ctx, GetParameterText(op)), 127);
  }
  ForEachSubOperator(ctx, r, op, [&](OperatorResult sub, int& depth) {
    if (sub == OperatorResult::OperatorOpen) {
      ++depth;
      table_reading::NestedListError(
          ctx, "*** Error : OPTIONS cannot have list sub-parameters", op.name);
      return;
    }
    if (depth != 1) return;
    const std::string& n = op.name;
    if (op.length > 0) Warn(ctx, {"*** Warning : OUTPUT (" + n + ": string parameter is ignored"});
    if (n == "ALLCHAR") {
      s.outputCharForm = OutputCharForm::AllChar;
    } else if (n == "ALPHA") {
      s.outputCharForm = OutputCharForm::Alpha;
    } else if (n == "ALPHANUM") {
      s.outputCharForm = OutputCharForm::AlphaNum;
    } else if (n == "ALLCODE") {
      s.outputCharForm = OutputCharForm::AllCode;
    } else if (n == "DEC" || n == "DECIMAL") {
      s.outputNumberForm = OutputNumberForm::Decimal;
    } else if (n == "OCT" || n == "OCTAL") {
      s.outputNumberForm = OutputNumberForm::Octal;
    } else if (n == "HEX" || n == "HEXADECIMAL") {
      s.outputNumberForm = OutputNumberForm::Hexadecimal;
    } else {
      Fail(ctx, {"*** Error : Unknown parameter OUTPUT/" + n + " is ignored"});
    }
  });
}

void ReadSaveTable(RunContext& ctx, OperatorResult r, OperatorBuffer& op) {
  RunSettings& s = ctx.model.settings;
  if (op.length > 0) {
    if (!s.saveTableName.empty()) Warn(ctx, {"*** Warning : SAVETABLE file name is redefined"});
    s.saveTableName = Cut(StringValue(ctx, GetParameterText(op)));
  } else {
    Fail(ctx, {"*** Warning : SAVETABLE without string parameter"});
  }
  ForEachSubOperator(ctx, r, op, [&](OperatorResult sub, int& depth) {
    if (sub == OperatorResult::OperatorOpen) {
      ++depth;
      table_reading::NestedListError(
          ctx, "*** Error : SAVETABLE cannot have list sub-parameters", op.name);
      return;
    }
    if (depth != 1) return;
    const std::string& n = op.name;
    if (op.length > 0) Warn(ctx, {"*** Warning : SAVETABLE/" + n + " : sub-list is ignored"});
    if (n == "FULL")
      s.saveTableFull = true;
    else if (n == "SHORT")
      s.saveTableFull = false;
    else
      Fail(ctx, {"*** Error : Unknown parameter SAVETABLE/" + n + " is ignored"});
  });
}

}  // namespace glymix
