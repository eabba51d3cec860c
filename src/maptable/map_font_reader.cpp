#include "maptable/map_font_reader.h"

#include <algorithm>

#include "driver/number_format.h"
#include "driver/run_context.h"
#include "driver/text_format.h"
#include "maptable/map_table_reader.h"
#include "script/value_conversion.h"

namespace glymix {
namespace {

using table_reading::Fail;
using table_reading::ForEachSubOperator;
using table_reading::Warn;

// The keywords that take no parameter.
bool IsFlagKeyword(const std::string& n) {
  static const char* const kFlags[] = {
      "NOTRACE", "AUTOTFMWIDTH", "NOAUTOTFMWIDTH", "PHANTOM", "NOPHANTOM", "NOLIGTABLE",
      "LIGTABLE", "NEWDISCARD", "NONEWDISCARD", "FULL", "7TO8", "8TO7", "7TO7", "8TO8",
      "JWNCYR", "CYRTUG"};
  return std::find(std::begin(kFlags), std::end(kFlags), n) != std::end(kFlags);
}

// NAME/FONTNAME, TFMINPUT, FONTAREA: a name, with a warning when it
// replaces one.
void SetSlotName(RunContext& ctx, std::string& field, const char* what, int32_t n,
                 const std::string& p) {
  if (!field.empty())
    Warn(ctx, {std::string("*** Warning : ") + what + " for font " + FormatInt(n) + " is redefined."});
  field = Cut(StringValue(ctx, p), 127);
}

// One MAPFONT sub-operator without a sub-list; false for an unknown one.
bool SetSlotValue(RunContext& ctx, FontSlot& s, int32_t n, const std::string& name,
                  const std::string& p) {
  if (name == "CHECKSUM") {
    if (s.checksumGiven)
      Warn(ctx, {"*** Warning : CHECKSUM for font " + FormatInt(n) + " is redefined."});
    s.checksum = static_cast<uint32_t>(IntegerValue(ctx, p));
    s.checksumGiven = true;
  } else if (name == "TRACE") {
    s.trace = IsEmptyOrBlank(p) ? 2 : std::min<uint8_t>(ByteValue(ctx, p), 3);
    s.traceGiven = true;
  } else if (name == "NOTRACE") {
    s.trace = 0;
    s.traceGiven = true;
  } else if (name == "AUTOTFMWIDTH" || name == "NOAUTOTFMWIDTH") {
    s.autoTfmWidth = name == "AUTOTFMWIDTH";
    s.autoTfmWidthGiven = true;
  } else if (name == "AUTOTFMCHAR") {
    s.autoTfmFont = ByteValue(ctx, p);
    s.autoTfmMode = AutoTfmMode::AutoTfmChar;
  } else if (name == "AUTOTFMMAPCHAR") {
    s.autoTfmFont = ByteValue(ctx, p);
    s.autoTfmMode = AutoTfmMode::AutoTfmMapChar;
  } else if (name == "PHANTOM" || name == "NOPHANTOM") {
    s.phantom = name == "PHANTOM";
    s.phantomGiven = true;
  } else if (name == "NAME" || name == "FONTNAME") {
    SetSlotName(ctx, s.fontName, "FONTNAME", n, p);
  } else if (name == "TFMINPUT") {
    SetSlotName(ctx, s.tfmInput, "TFMINPUT", n, p);
  } else if (name == "FONTAREA") {
    SetSlotName(ctx, s.fontArea, "FONTAREA", n, p);
  } else if (name == "FONTAT") {
    s.fontAt = RealValue(ctx, p);
    s.fontAtGiven = true;
  } else if (name == "LIGTABLE" || name == "NOLIGTABLE") {
    s.ligTable = name == "LIGTABLE";
    s.ligTableGiven = true;
  } else if (name == "NEWDISCARD" || name == "NONEWDISCARD") {
    s.newDiscard = name == "NEWDISCARD";
    s.newDiscardGiven = true;
  } else if (name == "FULL") {
    s.autoMap = AutoMapMode::Full;
  } else if (name == "7TO8") {
    s.autoMap = AutoMapMode::SevenToEight;
  } else if (name == "8TO7") {
    s.autoMap = AutoMapMode::EightToSeven;
  } else if (name == "7TO7") {
    s.autoMap = AutoMapMode::SevenToSeven;
  } else if (name == "8TO8") {
    s.autoMap = AutoMapMode::EightToEight;
  } else if (name == "JWNCYR") {
    s.autoMap = AutoMapMode::Jwncyr;
  } else if (name == "CYRTUG") {
    s.autoMap = AutoMapMode::Cyrtug;
  } else {
    return false;
  }
  return true;
}

}  // namespace

void ReadMapFont(RunContext& ctx, OperatorResult r, OperatorBuffer& op) {
  if (op.length <= 0) Fail(ctx, {"*** Error : MAPFONT without index parameter"});
  const int32_t n = IntegerValue(ctx, GetParameterText(op));
  if (r == OperatorResult::OperatorClosed) {
    Warn(ctx, {"*** Warning : MAPFONT without list parameters is ignored"});
    return;
  }
  if (n < 0 || n > kMaxFont) {
    Fail(ctx, {"*** Error : MAPFONT index = " + FormatInt(n) + " is illegal."});
    ctx.reader.SkipOperator(r, op);
    ctx.state.severeError = true;
    return;
  }
  FontSlot& slot = ctx.model.slots[static_cast<std::size_t>(n)];
  if (slot.defined)
    Warn(ctx, {"*** Warning : MAPFONT D " + FormatInt(n) + " has been used already."});
  else
    slot.defined = true;

  ForEachSubOperator(ctx, r, op, [&](OperatorResult s, int&) {
    if (s == OperatorResult::OperatorOpen) {
      if (op.name == "INCLUDECHAR") {
        ReadIncludeChar(ctx, s, op,
                        {slot.includeChar, slot.includeCharGiven, slot.noNextChar,
                         slot.noNextCharGiven});
      } else {
        Fail(ctx, {"*** Error : Unknown parameter MAPFONT/" + op.name + " is ignored"});
        ctx.reader.SkipOperator(s, op);
      }
      return;
    }
    const std::string p = op.length > 0 ? GetParameterText(op) : std::string();
    if (IsFlagKeyword(op.name) && !IsEmptyOrBlank(p))
      Warn(ctx, {"*** Warning : MAPFONT/" + op.name + ": string parameter is ignored"});
    if (!SetSlotValue(ctx, slot, n, op.name, p))
      Fail(ctx, {"*** Error : Unknown parameter MAPFONT/" + op.name + " is ignored"});
  });
}

void ReadIncludeChar(RunContext& ctx, OperatorResult r, OperatorBuffer& op,
                     IncludeCharTarget target) {
  if (op.length > 0) Fail(ctx, {"*** Warning : INCLUDECHAR with string parameter"});
  ForEachSubOperator(ctx, r, op, [&](OperatorResult s, int& depth) {
    if (s == OperatorResult::OperatorOpen) {
      ++depth;
      table_reading::NestedListError(
          ctx, "*** Error : INCLUDECHAR cannot have list sub-parameters", op.name);
      return;
    }
    if (depth != 1) return;
    const std::string& n = op.name;
    if (op.length > 0) Warn(ctx, {"*** Warning : INCLUDECHAR/" + n + " : sub-list is ignored"});
    if (n == "NONEXTCHAR" || n == "NEXTCHAR") {
      target.noNextChar = n == "NONEXTCHAR";
      target.noNextCharGiven = true;
      return;
    }
    IncludeCharMode mode;
    if (n == "ALLCHAR") {
      mode = IncludeCharMode::AllChar;
    } else if (n == "LIGTABLE") {
      mode = IncludeCharMode::LigTable;
    } else if (n == "KRNDATA") {
      mode = IncludeCharMode::KrnData;
    } else if (n == "LIGDATA") {
      mode = IncludeCharMode::LigData;
    } else if (n == "NOLIGTABLE") {
      mode = IncludeCharMode::NoLigTable;
    } else {
      Fail(ctx, {"*** Error : Unknown parameter INCLUDECHAR/" + n + " is ignored"});
      return;
    }
    target.mode = mode;
    target.modeGiven = true;
  });
}

}  // namespace glymix
