#include "maptable/discard_reader.h"

#include <algorithm>

#include "driver/number_format.h"
#include "driver/run_context.h"
#include "maptable/map_table_reader.h"
#include "script/value_conversion.h"

namespace glymix {
namespace {

using table_reading::Fail;
using table_reading::ForEachSubOperator;
using table_reading::Warn;

// RANGE a b: calls add(k) for k = a .. b; nothing when b < a.
template <class Add>
void ForRange(RunContext& ctx, const OperatorBuffer& op, Add add) {
  std::string text = GetParameterText(op);
  const int a = ConvertToByte(ctx, text, false);
  const int b = ConvertToByte(ctx, text, true);
  for (int k = a; k <= b; ++k) add(static_cast<uint8_t>(k));
}

}  // namespace

void ReadDiscardChar(RunContext& ctx, OperatorResult r, OperatorBuffer& op) {
  if (op.length > 0)
    Fail(ctx, {"*** Error : DISCARD cannot have string parameter",
               "***         String parameter is ignored"});
  uint8_t font = 0;
  ForEachSubOperator(ctx, r, op, [&](OperatorResult s, int& depth) {
    if (s == OperatorResult::OperatorOpen) {
      ++depth;
      table_reading::NestedListError(ctx, "*** Error : DISCARD cannot have parameters", op.name);
      return;
    }
    if (depth != 1) return;
    const std::string& n = op.name;
    // SELECTFONT and SETCHAR are the forms a resulting MAP TABLE writes.
    if (n == "FONT" || n == "SELECTFONT")
      font = ByteValue(ctx, GetParameterText(op));
    else if (n == "CHAR" || n == "SETCHAR")
      AddDiscard(ctx, ByteValue(ctx, GetParameterText(op)), font);
    else if (n == "RANGE")
      ForRange(ctx, op, [&](uint8_t c) { AddDiscard(ctx, c, font); });
    else
      Fail(ctx, {"*** Error : Unknown DISCARD sub-operator is ignored :" + n});
  });
}

void AddDiscard(RunContext& ctx, uint8_t c, uint8_t f) {
  std::list<DiscardEntry>& list = ctx.model.settings.discardList;
  const bool known = std::any_of(list.begin(), list.end(), [&](const DiscardEntry& e) {
    return e.character == c && e.font == f;
  });
  if (known) {
    Warn(ctx, {"*** Warning : DISCARD char " + ctx.CharCode(c) + " in font D " + FormatByte(f) +
               " was specified already"});
    return;
  }
  list.push_front(DiscardEntry{c, f});
}

void ReadNoAutoAddChar(RunContext& ctx, OperatorResult r, OperatorBuffer& op) {
  if (op.length > 0)
    Fail(ctx, {"*** Error : NOAUTOADDCHAR cannot have string parameter",
               "***         String parameter is ignored"});
  ForEachSubOperator(ctx, r, op, [&](OperatorResult s, int& depth) {
    if (s == OperatorResult::OperatorOpen) {
      ++depth;
      table_reading::NestedListError(ctx, "*** Error : NOAUTOADD cannot have parameters", op.name);
      return;
    }
    if (depth != 1) return;
    const std::string& n = op.name;
    if (n == "CHAR")
      ReserveCode(ctx, ByteValue(ctx, GetParameterText(op)));
    else if (n == "RANGE")
      ForRange(ctx, op, [&](uint8_t c) { ReserveCode(ctx, c); });
    else
      Fail(ctx, {"*** Error : Unknown NOAUTOADDCHAR sub-operator is ignored :" + n});
  });
}

void ReserveCode(RunContext& ctx, uint8_t c) {
  CharMapEntry& e = ctx.model.chars[c];
  switch (e.status) {
    case CharStatus::Unknown:
      e.status = CharStatus::Discard;
      break;
    case CharStatus::Discard:
      Warn(ctx, {"*** Warning : NOAUTOADDCHAR char " + ctx.CharCode(c) + " was specified already"});
      break;
    case CharStatus::Map:
    case CharStatus::SetDvi:
      Warn(ctx, {"*** Warning : NOAUTOADDCHAR char " + ctx.CharCode(c) + " is already used as active"});
      break;
  }
}

}  // namespace glymix
