#include "maptable/map_table_reader.h"

#include "driver/run_context.h"
#include "driver/text_format.h"
#include "engine/lig_program.h"
#include "maptable/character_reader.h"
#include "maptable/discard_reader.h"
#include "maptable/header_reader.h"
#include "maptable/lig_table_reader.h"
#include "maptable/map_font_reader.h"
#include "maptable/options_reader.h"
#include "script/value_conversion.h"

namespace glymix {

namespace table_reading {

void Position(RunContext& ctx) {
  if (ctx.state.inScript) ctx.reader.ReportPosition();
}

void Warn(RunContext& ctx, std::initializer_list<std::string> lines) {
  for (const std::string& line : lines) ctx.Log(line);
  Position(ctx);
}

void Fail(RunContext& ctx, std::initializer_list<std::string> lines) {
  for (const std::string& line : lines) ctx.LogError(line);
  Position(ctx);
}

void NestedListError(RunContext& ctx, const std::string& firstLine, const std::string& name,
                     const char* end) {
  Fail(ctx, {firstLine, "            with sub-lists. Parameter " + name + end});
}

void ReportUnfinished(RunContext& ctx) {
  ctx.LogError("*** Error : Unfinished operator (end-of-file)");
}

bool OpenScriptFile(RunContext& ctx, const std::string& name, const std::string& extension,
                    const std::string& what) {
  const std::string path = ctx.reader.FindSourceFile(name, extension);
  if (path.empty()) {
    ctx.LogError("*** Unable to open file : " + name);
    ctx.state.severeError = true;
    return false;
  }
  ctx.Log("File " + path + " is used to load " + what);
  ctx.reader.PushSource(path);
  return true;
}

void NoSubList(RunContext& ctx, OperatorResult r, const OperatorBuffer& op) {
  if (r == OperatorResult::OperatorOpen) ctx.reader.ReportNoSubOperators(op.name);
}

void UnknownOperator(RunContext& ctx, OperatorResult r, OperatorBuffer& op) {
  Fail(ctx, {"*** Error : Unknown operator is ignored :" + op.name});
  ctx.reader.SkipOperator(r, op);
}

}  // namespace table_reading

namespace {

using table_reading::Fail;
using table_reading::Warn;

using table_reading::NoSubList;

// TBFUNITS and TBFSIZE (also written TBFDESIGNUNITS and TBFDESIGNSIZE, as
// the resulting MAP TABLE has them): a real above 0.
void ReadTableUnit(RunContext& ctx, OperatorResult r, OperatorBuffer& op, long double& target) {
  NoSubList(ctx, r, op);
  const long double v = RealValue(ctx, GetParameterText(op));
  if (v > 0.0L)
    target = v;
  else
    Fail(ctx, {"*** Error : " + op.name + " <= 0"});
}

void ReadTopLigTable(RunContext& ctx, OperatorResult r, OperatorBuffer& op) {
  RunSettings& s = ctx.model.settings;
  LigList list = ReadLigTable(ctx, r, op);
  if (list.empty()) return;
  CheckLigPrograms(ctx, list, s.tableLabels);
  s.tableLigTable.Append(list);
}

void Dispatch(RunContext& ctx, OperatorResult r, OperatorBuffer& op) {
  RunSettings& s = ctx.model.settings;
  const std::string& n = op.name;
  if (n == "OUTPUT") {
    ReadOutput(ctx, r, op);
  } else if (n == "SAVETABLE") {
    ReadSaveTable(ctx, r, op);
  } else if (n == "OPTION" || n == "OPTIONS") {
    ReadOptions(ctx, r, op);
  } else if (n == "MAPFONT" || n == "FONT") {
    ReadMapFont(ctx, r, op);
  } else if (n == "BOUNDARYCHAR" || n == "BCHAR") {
    NoSubList(ctx, r, op);
    s.boundaryChar = ByteValue(ctx, GetParameterText(op));
  } else if (n == "TBFUNITS" || n == "TBFDESIGNUNITS") {
    ReadTableUnit(ctx, r, op, s.tbfUnits);
  } else if (n == "TBFSIZE" || n == "TBFDESIGNSIZE") {
    ReadTableUnit(ctx, r, op, s.tbfSize);
  } else if (n == "VTITLE") {
    s.vTitle = Cut(ctx.reader.GetTextParameter(r, op));
  } else if (n == "SETTFMFONT") {
    NoSubList(ctx, r, op);
    s.currentTfmFont = ByteValue(ctx, GetParameterText(op));
  } else if (n == "SETMAPFONT") {
    NoSubList(ctx, r, op);
    s.currentMapFont = ByteValue(ctx, GetParameterText(op));
  } else if (n == "LIGTABLE") {
    ReadTopLigTable(ctx, r, op);
  } else if (n == "DISCARDCHAR") {
    ReadDiscardChar(ctx, r, op);
  } else if (n == "NOAUTOADDCHAR" || n == "NOTAUTOADDCHAR") {
    ReadNoAutoAddChar(ctx, r, op);
  } else if (n == "HEADER") {
    ReadHeader(ctx, r, op);
  } else if (n == "CHARACTER" || n == "CHAR") {
    ReadCharacter(ctx, r, op);
  } else if (n == "LIGUNITS" || n == "LIGDESIGNSIZE") {
    // Written into a resulting MAP TABLE for information only; the units
    // of a table come from TBFUNITS and TBFSIZE.
    NoSubList(ctx, r, op);
  } else {
    table_reading::UnknownOperator(ctx, r, op);
  }
}

}  // namespace

void ReadMapTable(RunContext& ctx, const std::string& name) {
  if (!table_reading::OpenScriptFile(ctx, name, ".TBF", "MAP TABLE")) return;
  table_reading::ReadScriptFile(ctx,
                                [&](OperatorResult r, OperatorBuffer& op) { Dispatch(ctx, r, op); });
}

}  // namespace glymix
