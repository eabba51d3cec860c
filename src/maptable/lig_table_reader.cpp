#include "maptable/lig_table_reader.h"

#include "driver/run_context.h"
#include "driver/text_format.h"
#include "maptable/map_table_reader.h"
#include "script/value_conversion.h"

namespace glymix {
namespace {

using table_reading::Fail;
using table_reading::ForEachSubOperator;
using table_reading::Warn;

// The LIG-family kind of a sub-operator name; false for another name.
bool LigKind(const std::string& n, TLig& kind) {
  static const TLig kKinds[] = {TLig::Lig,        TLig::SlashLig,      TLig::SlashLigGt,
                                TLig::LigSlash,   TLig::LigSlashGt,    TLig::SlashLigSlash,
                                TLig::SlashLigSlashGt, TLig::SlashLigSlashGtGt};
  for (TLig k : kKinds) {
    if (n == LigKindName(k)) {
      kind = k;
      return true;
    }
  }
  return false;
}

// The record of one sub-operator without a sub-list; false for an
// unknown name.
bool ReadRecord(RunContext& ctx, const OperatorBuffer& op, LigRecord& rec) {
  const std::string& n = op.name;
  std::string text = GetParameterText(op);
  TLig kind = TLig::Lig;
  if (n == "LABEL") {
    const std::string word = UpperCase(text);
    if (word == "BOUNDARYCHAR" || word == "BCHAR") {
      rec.kind = TLig::LabelBoundary;
    } else {
      rec.kind = TLig::Label;
      rec.char1 = ByteValue(ctx, text);
    }
  } else if (n == "STOP") {
    rec.kind = TLig::Stop;
    if (op.length > 0) Warn(ctx, {"*** Warning : Rest of operator LIGTABLE/STOP is ignored :"});
  } else if (n == "SKIP") {
    rec.kind = TLig::Skip;
    rec.char1 = ByteValue(ctx, text);
  } else if (n == "KRN") {
    rec.kind = TLig::Krn;
    rec.char1 = ConvertToByte(ctx, text, false);
    rec.kern = ConvertToReal(ctx, text, true);
  } else if (LigKind(n, kind)) {
    rec.kind = kind;
    rec.char1 = ConvertToByte(ctx, text, false);
    rec.char2 = ConvertToByte(ctx, text, true);
  } else {
    return false;
  }
  return true;
}

}  // namespace

LigList ReadLigTable(RunContext& ctx, OperatorResult r, OperatorBuffer& op) {
  LigList list;
  if (op.length > 0) Warn(ctx, {"*** Warning : LIGTABLE string parameter is ignored"});
  if (r == OperatorResult::OperatorClosed) {
    Warn(ctx, {"*** Warning : LIGTABLE without list parameters"});
    return list;
  }
  ForEachSubOperator(ctx, r, op, [&](OperatorResult sub, int& depth) {
    if (sub == OperatorResult::OperatorOpen) {
      ++depth;
      Fail(ctx, {"*** Error : LIGTABLE cannot have list sub-parameters",
                 "            Parameter " + op.name + " is ignored"});
      return;
    }
    if (depth != 1) return;
    LigRecord rec;
    if (!ReadRecord(ctx, op, rec)) {
      Fail(ctx, {"*** Error : Unknown LIGTABLE sub-operator is ignored :" + op.name});
      return;
    }
    LigRecord* stored = ctx.model.ligPool.New();
    *stored = rec;
    list.PushBack(stored);
  });
  return list;
}

}  // namespace glymix
