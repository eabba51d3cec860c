/*
 * Turns the sub-list of one LIGTABLE operator into a chain of records. ReadLigTable walks the
 * sub-operators, ReadRecord fills a local record from each, and only a record read whole is copied
 * into model.ligPool and linked to the returned list. The list holds pointers into that pool, so
 * it relies on the model for its records.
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

// Unknown and LeftOut both drop the record, but only Unknown makes ReadLigTable report the name;
// for LeftOut it returns without a message of its own.
enum class RecordRead : uint8_t { Unknown, LeftOut, Read };

// The record of one sub-operator without a sub-list. A code that does not
// convert leaves the record out.
RecordRead ReadRecord(Script& script, const OperatorBuffer& op, LigRecord& rec) {
  // Compared as views: the length decides most comparisons at once.
  const std::string_view n = op.name;
  std::string text = GetParameterText(op);
  const OperatorNamed what{"LIGTABLE", op};
  const auto code = [&](uint8_t& target, bool last) {
    const std::optional<uint8_t> c = CheckedByte(script, text, last, ByteKind::Code, what);
    if (c) target = *c;
    return c.has_value();
  };
  if (n == "KRN") {
    // The kind is set before the parameters convert, which does no harm because a record left out
    // is not stored.
    rec.kind = TLig::Krn;
    if (!code(rec.char1, false)) return RecordRead::LeftOut;
    const std::optional<long double> kern = CheckedReal(script, text, true, what);
    if (!kern) return RecordRead::LeftOut;
    rec.kern = *kern;
  } else if (n == "LABEL") {
    const std::string word = UpperCase(text);
    if (word == "BOUNDARYCHAR" || word == "BCHAR") {
      rec.kind = TLig::LabelBoundary;
    } else {
      rec.kind = TLig::Label;
      if (!code(rec.char1, true)) return RecordRead::LeftOut;
    }
  } else if (n == "STOP") {
    rec.kind = TLig::Stop;
    if (op.length > 0)
      script.report.Report(
          Message::Warning("Rest of operator LIGTABLE/STOP is ignored :").AtSource());
  } else if (n == "SKIP") {
    rec.kind = TLig::Skip;
    const std::optional<uint8_t> count = NumberValue(script, std::move(text), what);
    if (!count) return RecordRead::LeftOut;
    // In a SKIP record char1 holds the count, not a character code.
    rec.char1 = *count;
  } else if (const std::optional<TLig> kind = LigKindFromName(n)) {
    rec.kind = *kind;
    // Both codes come from the same text, so the first must be read before the second; || keeps
    // that order and stops at the first failure.
    if (!code(rec.char1, false) || !code(rec.char2, true)) return RecordRead::LeftOut;
  } else {
    return RecordRead::Unknown;
  }
  return RecordRead::Read;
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
      // The loop lowers depth at each ")", so a nested list has to raise it here: depth goes from
      // 1 to 2, the contents are passed over by the test below, and the inner ")" brings it back
      // to 1 instead of ending LIGTABLE.
      ++depth;
      script.report.Report(Message::Error("LIGTABLE cannot have list sub-parameters")
                               .Then("Parameter " + op.name + " is ignored")
                               .AtSource());
      return;
    }
    if (depth != 1) return;
    LigRecord rec;
    rec.at = script.source.OperatorPosition();
    const RecordRead read = ReadRecord(script, op, rec);
    if (read == RecordRead::LeftOut) return;
    if (read == RecordRead::Unknown) {
      script.report.Report(
          Message::Error("Unknown LIGTABLE sub-operator is ignored :" + op.name).AtSource());
      return;
    }
    LigRecord* stored = model.ligPool.New();
    *stored = rec;
    list.PushBack(stored);
  });
  return list;
}

}  // namespace glymix
