/*
 * Turns the sub-operators of one LIGTABLE into a list of records held in the model's pool.
 * ReadLigTable walks the sub-list with ForEachSubOperator, and ReadRecord fills a local record
 * according to the sub-operator's name. Only a recognized record is copied to the pool and linked.
 * Whether the labels and steps fit together is not tested here.
 */
#include "maptable/lig_table_reader.h"

#include <string_view>
#include <utility>

#include "model/font_model.h"
#include "script/script.h"
#include "base/text_format.h"
#include "maptable/map_table_reader.h"
#include "model/vocabulary.h"
#include "script/value_conversion.h"

namespace glymix {
namespace {

using table_reading::ForEachSubOperator;

// The record of one sub-operator without a sub-list; false for an
// unknown name.
bool ReadRecord(Script& script, const OperatorBuffer& op, LigRecord& rec) {
  // Compared as views: the length decides most comparisons at once.
  const std::string_view n = op.name;
  std::string text = GetParameterText(op);
  if (n == "KRN") {
    rec.kind = TLig::Krn;
    // Both values are taken from the one text in turn; the last argument is true only for the
    // final conversion.
    rec.char1 = ConvertToByte(script, text, false);
    rec.kern = ConvertToReal(script, text, true);
  } else if (n == "LABEL") {
    // Only this upper-case copy is compared, so the original text reaches ByteValue unchanged when
    // the label is a character.
    const std::string word = UpperCase(text);
    if (word == "BOUNDARYCHAR" || word == "BCHAR") {
      rec.kind = TLig::LabelBoundary;
    } else {
      rec.kind = TLig::Label;
      rec.char1 = ByteValue(script, std::move(text));
    }
  } else if (n == "STOP") {
    rec.kind = TLig::Stop;
    if (op.length > 0)
      script.report.Report(
          Message::Warning("Rest of operator LIGTABLE/STOP is ignored :").AtSource());
  } else if (n == "SKIP") {
    rec.kind = TLig::Skip;
    rec.char1 = ByteValue(script, std::move(text));
  } else if (const std::optional<TLig> kind = LigKindFromName(n)) {
    rec.kind = *kind;
    rec.char1 = ConvertToByte(script, text, false);
    rec.char2 = ConvertToByte(script, text, true);
  } else {
    return false;
  }
  return true;
}

}  // namespace

LigList ReadLigTable(Script& script, FontModel& model, OperatorResult r, OperatorBuffer& op) {
  LigList list;
  if (op.length > 0)
    script.report.Report(Message::Warning("LIGTABLE string parameter is ignored").AtSource());
  if (r == OperatorResult::OperatorClosed) {
    script.report.Report(Message::Warning("LIGTABLE without list parameters").AtSource());
    return list;
  }
  ForEachSubOperator(script, r, op, [&](OperatorResult sub, int& depth) {
    if (sub == OperatorResult::OperatorOpen) {
      // Raising depth to 2 lets the nested list's ")" bring it back to 1 instead of ending
      // LIGTABLE, and the depth test below drops the plain sub-operators in between.
      ++depth;
      script.report.Report(Message::Error("LIGTABLE cannot have list sub-parameters")
                               .Then("Parameter " + op.name + " is ignored")
                               .AtSource());
      return;
    }
    if (depth != 1) return;
    LigRecord rec;
    if (!ReadRecord(script, op, rec)) {
      script.report.Report(
          Message::Error("Unknown LIGTABLE sub-operator is ignored :" + op.name).AtSource());
      return;
    }
    // Allocated after the name is accepted, so an unknown sub-operator takes no pool record.
    LigRecord* stored = model.ligPool.New();
    *stored = rec;
    list.PushBack(stored);
  });
  return list;
}

}  // namespace glymix
