/*
 * Reads a MAP TABLE from opening the file to the end of its input. ReadMapTable opens the script,
 * sets up how character names are resolved, and sends each top-level operator to Dispatch, which
 * picks a handler by name. Run-wide values are kept in model.settings, so operators act in the
 * order written and later ones find what earlier ones stored. The functions in table_reading are
 * shared helpers for operator readers: reports, opening files and recognising an unclosed list.
 */
#include "maptable/map_table_reader.h"

#include <string_view>

#include "model/font_model.h"
#include "script/script.h"
#include "base/text_format.h"
#include "model/lig_program_check.h"
#include "model/vocabulary.h"
#include "maptable/character_reader.h"
#include "maptable/glyph_name_codes.h"
#include "maptable/discard_reader.h"
#include "maptable/header_reader.h"
#include "maptable/lig_table_reader.h"
#include "maptable/map_font_reader.h"
#include "maptable/options_reader.h"
#include "script/value_conversion.h"

namespace glymix {

namespace table_reading {

// The enclosing list matters for LIGTABLE alone: inside MAPFONT it is an option and gives false,
// inside CHARACTER it gives true. HEADER gives true whatever the list. ForEachSubOperator asks
// only about names of six letters or more, so a shorter name added to the table would not be
// noticed by its loop.
bool OnlyAtTopLevel(const std::string& list, const std::string& name) {
  // FONT and CHAR are top-level names too, but also sub-operators of a
  // CHARACTER; BOUNDARYCHAR is one of a LIGTABLE; LIGTABLE is an option.
  // Asked for every sub-operator, also of a font's long LIGTABLE: the
  // names are views, which compare their lengths first.
  static constexpr std::string_view kNames[] = {
      "OUTPUT",         "SAVETABLE",      "OPTION",    "OPTIONS",       "MAPFONT",
      "TBFUNITS",       "TBFDESIGNUNITS", "TBFSIZE",   "TBFDESIGNSIZE", "VTITLE",
      "SETTFMFONT",     "SETMAPFONT",     "LIGTABLE",  "DISCARDCHAR",   "NOAUTOADDCHAR",
      "NOTAUTOADDCHAR", "HEADER",         "CHARACTER", "LIGUNITS",      "LIGDESIGNSIZE"};
  const std::string_view n = name;
  bool found = false;
  for (const std::string_view top : kNames) found = found || n == top;
  if (!found) return false;
  return !(n == "LIGTABLE" && (list == "OPTIONS" || list == "OPTION" || list == "MAPFONT" ||
                               list == "FONT" || list == "INCLUDECHAR"));
}

void NestedListError(Script& script, const std::string& text, const std::string& name,
                     const char* end) {
  script.report.Report(
      Message::Error(text).Then("with sub-lists. Parameter " + name + end).AtSource());
}

bool ReportFileFound(Script& script, const std::string& name, const std::string& path,
                     const std::string& what) {
  if (path.empty()) {
    script.report.Report(Message::Severe("Unable to open file : " + name).Bare());
    return false;
  }
  script.report.Info("File " + path + " is used to load " + what);
  return true;
}

bool OpenScriptFile(Script& script, const std::string& name, const std::string& extension,
                    const std::string& what) {
  const std::string path = script.source.FindSourceFile(name, extension);
  if (!ReportFileFound(script, name, path, what)) return false;
  // Puts the file on the source stack, which ReadScriptFile works through until it is empty.
  script.source.PushSource(path, what);
  return true;
}

void UnknownOperator(Script& script, OperatorResult r, OperatorBuffer& op) {
  script.report.Report(Message::Error("Unknown operator is ignored :" + op.name).AtSource());
  // Without the skip, the operator's sub-list would be read as top-level operators.
  script.source.SkipOperator(r, op, OnlyAtTopLevel);
}

}  // namespace table_reading

namespace {

// TBFUNITS and TBFSIZE (also written TBFDESIGNUNITS and TBFDESIGNSIZE, as
// the resulting MAP TABLE has them): a real above 0.
void ReadTableUnit(Script& script, OperatorResult r, OperatorBuffer& op, long double& target) {
  script.source.RequireNoSubList(r, op.name);
  const long double v = RealValue(script, GetParameterText(op));
  // Zero and negative values are refused, and target then keeps what it held before.
  if (v > 0.0L)
    target = v;
  else
    script.report.Report(Message::Error(op.name + " <= 0").AtSource());
}

void ReadTopLigTable(Script& script, FontModel& model, OperatorResult r, OperatorBuffer& op) {
  RunSettings& s = model.settings;
  LigList list = ReadLigTable(script, model, r, op);
  if (list.empty()) return;
  // Checked while list still holds the records of this operator alone; appending afterwards lets
  // several LIGTABLE operators add up in ownLigTable in the order written.
  CheckLigPrograms(script.report, model.settings, list, s.ownLabels);
  s.ownLigTable.Append(list);
}

void Dispatch(Script& script, FontModel& model, OperatorResult r, OperatorBuffer& op) {
  RunSettings& s = model.settings;
  // This refers to op.name, and a handler overwrites op as it reads sub-operators, so n must not
  // be read again once a handler has run.
  const std::string& n = op.name;
  if (n == "OUTPUT") {
    ReadOutput(script, model, r, op);
  } else if (n == "SAVETABLE") {
    ReadSaveTable(script, model, r, op);
  } else if (n == "OPTION" || n == "OPTIONS") {
    ReadOptions(script, model, r, op);
  } else if (n == kMapFontWords.mapFont || n == kMapFontWords.mapFontShort) {
    ReadMapFont(script, model, r, op);
  } else if (n == "BOUNDARYCHAR" || n == "BCHAR") {
    script.source.RequireNoSubList(r, op.name);
    // A code that does not convert leaves the boundary character as it was. The two font numbers
    // below follow the same rule.
    if (const auto c = CodeValue(script, GetParameterText(op), {"", op})) s.boundaryChar = *c;
  } else if (n == "TBFUNITS" || n == "TBFDESIGNUNITS") {
    ReadTableUnit(script, r, op, s.tbfUnits);
  } else if (n == "TBFSIZE" || n == "TBFDESIGNSIZE") {
    ReadTableUnit(script, r, op, s.tbfSize);
  } else if (n == "VTITLE") {
    s.vTitle = Cut(script.source.GetTextParameter(r, op));
  } else if (n == "SETTFMFONT") {
    script.source.RequireNoSubList(r, op.name);
    if (const auto f = FontNumberValue(script, GetParameterText(op), {"", op}))
      s.currentTfmFont = *f;
  } else if (n == "SETMAPFONT") {
    script.source.RequireNoSubList(r, op.name);
    if (const auto f = FontNumberValue(script, GetParameterText(op), {"", op}))
      s.currentMapFont = *f;
  } else if (n == "LIGTABLE") {
    ReadTopLigTable(script, model, r, op);
  } else if (n == "DISCARDCHAR") {
    ReadDiscardChar(script, model, r, op);
  } else if (n == "NOAUTOADDCHAR" || n == "NOTAUTOADDCHAR") {
    ReadNoAutoAddChar(script, model, r, op);
  } else if (n == "HEADER") {
    ReadHeader(script, model, r, op);
  } else if (n == "CHARACTER" || n == "CHAR") {
    ReadCharacter(script, model, r, op);
  } else if (n == kCharactersName) {
    ReadCharacters(script, model, r, op);
  } else if (n == "LIGUNITS" || n == "LIGDESIGNSIZE") {
    // Written into a resulting MAP TABLE for information only; the units
    // of a table come from TBFUNITS and TBFSIZE.
    script.source.RequireNoSubList(r, op.name);
  } else {
    table_reading::UnknownOperator(script, r, op);
  }
}

}  // namespace

void ReadMapTable(Script& script, FontModel& model, const std::string& name) {
  if (!table_reading::OpenScriptFile(script, name, ".TBF", "MAP TABLE")) return;
  // A code given by name is one of the virtual font's unless its reader
  // says otherwise.
  const VirtualFontNames names(model);
  // The scope is given the address of names, so names is declared first and outlives it. The scope
  // has to be in force before the first operator is read, and it lasts until the whole input is
  // done.
  CodeNamesScope scope(script, &names);
  table_reading::ReadScriptFile(
      script, [&](OperatorResult r, OperatorBuffer& op) { Dispatch(script, model, r, op); });
}

}  // namespace glymix
