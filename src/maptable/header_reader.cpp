/*
 * Reads the HEADER operator of the map table and its FONTDIMEN list into the model's settings.
 * ReadHeader walks the sub-operators, passes plain values to SetHeaderValue and a FONTDIMEN list
 * to ReadFontDimen. Each accepted value is stored with a flag that it was given, and positions are
 * kept for later checks. The header source is either a component font or a file, and the one named
 * last replaces the other. ReadFontDimen writes to targets passed by its caller, so it can also
 * fill values that the table left open.
 */
#include "maptable/header_reader.h"

#include "base/number_format.h"
#include "model/font_model.h"
#include "script/script.h"
#include "base/text_format.h"
#include "maptable/map_table_reader.h"
#include "model/vocabulary.h"
#include "script/value_conversion.h"

namespace glymix {
namespace {

using table_reading::ForEachSubOperator;

// HEADER/FONT: a component font is the header source.
void SetHeaderFont(Script& script, FontModel& model, const OperatorBuffer& op) {
  RunSettings& s = model.settings;
  const int16_t n = static_cast<int16_t>(IntegerValue(script, GetParameterText(op)));
  // A number of 0 or above means that a component font was already named as header source.
  if (s.headerFont >= 0)
    script.report.Report(
        Message::Warning("MAPFONT " + FormatInt(s.headerFont) + " was specified already.")
            .Bare()
            .Then("MAPFONT " + FormatInt(n) + " is used as the Header File now.")
            .AtSource());
  if (!s.headerFile.empty()) {
    script.report.Report(
        Message::Warning("Header File was specified already (" + s.headerFile + ").")
            .Bare()
            .Then("MAPFONT " + FormatInt(n) + " is used as the Header File.")
            .AtSource());
    // Cleared only after the warning has quoted it. Font and file must not both stay set as the
    // header source.
    s.headerFile.clear();
  }
  s.headerFont = n;
}

// HEADER/FILE: a property-list file is the header source.
void SetHeaderFile(Script& script, FontModel& model, const OperatorBuffer& op) {
  RunSettings& s = model.settings;
  const std::string f = StringValue(script, GetParameterText(op));
  if (s.headerFont >= 0) {
    script.report.Report(Message::Warning("MAPFONT " + FormatInt(s.headerFont) + " was specified.")
                             .Bare()
                             .Then("New Header File " + f + " is used now.")
                             .AtSource());
    // Takes the component font out of use, since the file now takes over. The warning above needs
    // the old number, so this comes after it.
    s.headerFont = kHeaderFontReplaced;
  }
  if (!s.headerFile.empty())
    script.report.Report(
        Message::Warning("Header File was specified already (" + s.headerFile + ").")
            .Bare()
            .Then("New Header File " + f + " is used.")
            .AtSource());
  s.headerFile = Cut(f);
}

// DESIGNSIZE and DESIGNUNITS: a real above 0.
void SetDesignValue(Script& script, const OperatorBuffer& op, long double& target, bool& given) {
  // `target` and `given` belong together: both change for a value above 0, and neither does
  // otherwise. A 10.0 is stored and flagged; a 0.0 is an error that leaves an earlier value
  // standing.
  const std::string p = GetParameterText(op);
  const std::optional<long double> value =
      CheckedRealValue(script, p, {"HEADER", op});
  if (!value) return;
  const long double v = *value;
  if (v > 0.0L) {
    target = v;
    given = true;
  } else {
    script.report.Report(Message::Error(op.name + " <= 0.0").AtSource());
  }
}

// One HEADER sub-operator without a sub-list; false for an unknown one.
bool SetHeaderValue(Script& script, FontModel& model, OperatorResult r, OperatorBuffer& op) {
  RunSettings& s = model.settings;
  HeaderData& h = s.header.data;
  HeaderGiven& v = s.header.given;
  const std::string& n = op.name;
  // Where each value was given, for the checks that come later.
  HeaderPositions& at = s.header.at;
  // Positions are noted before the value is converted, so one may be set for a value that is then
  // refused. The given flags, not the positions, tell whether a value holds.
  const SourcePosition here = script.source.OperatorPosition();
  for (const auto& [name, position] :
       {std::pair{"DESIGNSIZE", &at.designSize}, std::pair{"DESIGNUNITS", &at.designUnits},
        std::pair{"CODINGSCHEME", &at.codingScheme}, std::pair{"FAMILY", &at.family},
        std::pair{"FACE", &at.face}, std::pair{"CHECKSUM", &at.checksum}})
    if (n == name) *position = here;
  if (n == "FONT") {
    SetHeaderFont(script, model, op);
  } else if (n == "FILE") {
    SetHeaderFile(script, model, op);
  } else if (n == "CHECKSUM") {
    // A checksum that does not convert leaves the CHECKSUM out.
    const std::optional<int32_t> sum = CheckedIntegerValue(script, GetParameterText(op), {"HEADER", op});
    // True although nothing is stored: the operator is known, and false would make ReadHeader
    // report it as unknown as well.
    if (!sum) return true;
    // The conversion to unsigned keeps the 32 bits of a negative number: -1 becomes 4294967295.
    h.checksum = static_cast<uint32_t>(*sum);
    s.checksumGiven = true;
  } else if (n == "DESIGNSIZE") {
    SetDesignValue(script, op, h.designSize, v.designSize);
  } else if (n == "DESIGNUNITS") {
    SetDesignValue(script, op, h.designUnits, v.designUnits);
  } else if (n == "CODINGSCHEME") {
    h.codingScheme = Cut(TrimBlanks(script.source.GetTextParameter(r, op)));
    // Set without a look at the text, so an empty CODINGSCHEME counts as given; FAMILY works the
    // same way.
    v.codingScheme = true;
  } else if (n == "FAMILY") {
    h.family = Cut(TrimBlanks(script.source.GetTextParameter(r, op)));
    v.family = true;
  } else if (n == "FACE") {
    // A face that does not convert leaves the face as it was.
    std::string text = GetParameterText(op);
    if (const auto face = CheckedByte(script, text, true, ByteKind::Face, {"HEADER", op})) {
      h.face = *face;
      v.face = true;
    }
  } else if (n == "SEVENBITSAFEFLAG") {
    script.report.Report(Message::Warning("SEVENBITSAFEFLAG is ignored").AtSource());
  } else {
    // Leaves the error message and the skipping of the operator to ReadHeader.
    return false;
  }
  return true;
}

}  // namespace

// Carries no position, so the caller adds the one that fits, as ReadFontDimen does with AtSource.
Message ParameterIgnored(int32_t k) {
  return Message::Warning("FONTDIMEN/PARAMETER D " + FormatInt(k) +
                          " is ignored: parameters go from D 1 to D " + FormatInt(kFontDimenCount));
}

void ReadHeader(Script& script, FontModel& model, OperatorResult r, OperatorBuffer& op) {
  RunSettings& s = model.settings;
  // Only the string is dropped; the list that follows it is still read.
  if (op.length > 0)
    script.report.Report(Message::Error("HEADER string parameter is ignored.").AtSource());
  // The operator closed without opening a list, so there are no sub-operators to walk.
  if (r == OperatorResult::OperatorClosed) {
    script.report.Report(Message::Warning("HEADER without list parameters is ignored").AtSource());
    return;
  }
  ForEachSubOperator(script, r, op, [&](OperatorResult sub, int& depth) {
    const std::string& n = op.name;
    if (sub == OperatorResult::OperatorOpen) {
      // Already inside an ignored list: a further list only raises the depth.
      if (depth > 1) {
        ++depth;
        table_reading::NestedListError(script, "HEADER cannot have list parameters", n);
      } else if (n == "FONTDIMEN") {
        // ReadFontDimen walks the list itself, so the depth stays at 1 and the next sub-operator
        // is again taken as one of HEADER's.
        ReadFontDimen(script, model, FontDimenMode::Store, s.header.fontDimen, s.header.given, sub,
                      op, &s.header.at);
        // Set for a FONTDIMEN list as such, even if none of its parameters was accepted; the flags
        // for single parameters are in s.header.given.
        s.fontDimenGiven = true;
      } else {
        script.report.Report(Message::Error("HEADER cannot have list parameters with sub-lists")
                                 .Then("except FONTDIMEN. Parameter " + n + " is ignored.")
                                 .AtSource());
        // Marks the walk as inside the ignored list, so that the depth test below drops its
        // contents. Otherwise a FACE within an unknown list would be stored as the header's own.
        depth = 2;
      }
      return;
    }
    if (depth != 1) return;
    if (!SetHeaderValue(script, model, sub, op)) {
      // `n` refers to op.name, so the message is built before op is handed to SkipOperator.
      script.report.Report(
          Message::Error("Unknown HEADER sub-operator is ignored :" + n).AtSource());
      script.source.SkipOperator(sub, op, table_reading::OnlyAtTopLevel);
    }
  });
}

void ReadFontDimen(Script& script, FontModel& model, FontDimenMode mode, FontDimenSet& fontDimen,
                   HeaderGiven& given, OperatorResult r, OperatorBuffer& op,
                   HeaderPositions* at) {
  // The flags of the table's own HEADER, which may differ from `given`, the flags of the set being
  // filled. The test before storing needs both.
  const HeaderGiven& tableGiven = model.settings.header.given;
  if (op.length > 0)
    script.report.Report(Message::Error("FONTDIMEN with string parameter").AtSource());
  if (r == OperatorResult::OperatorClosed) {
    script.report.Report(Message::Warning("FONTDIMEN without list parameters").AtSource());
    return;
  }
  ForEachSubOperator(script, r, op, [&](OperatorResult sub, int& depth) {
    const std::string& n = op.name;
    if (sub == OperatorResult::OperatorOpen) {
      // Raising the depth keeps the values inside the nested list from being stored as parameters.
      ++depth;
      table_reading::NestedListError(script, "FONTDIMEN cannot have list parameters", n);
      return;
    }
    if (depth != 1) return;
    int k = 0;
    long double v = 0.0L;
    if (n == "PARAMETER") {
      // PARAMETER n v, as tftopl writes the parameters it has no name for
      // (8 and up of a text font): parameter n, as far as the model holds
      // parameters.
      std::string text = GetParameterText(op);
      const OperatorNamed what{"FONTDIMEN", op};
      // Takes the number first and the value from the rest of the same text: for "D 8 R 0.5" the
      // index is 8 and the value 0.5. If either does not convert, nothing is stored.
      const std::optional<int32_t> index = CheckedInteger(script, text, false, what);
      if (!index) return;
      const std::optional<long double> value = CheckedReal(script, text, true, what);
      if (!value) return;
      v = *value;
      // The number comes straight from the script and is used as an array index below, so it must
      // be checked first.
      if (*index < 1 || *index > kFontDimenCount) {
        script.report.Report(ParameterIgnored(*index).AtSource());
        return;
      }
      k = *index;
    } else {
      const std::string text = GetParameterText(op);
      const std::optional<long double> value =
          CheckedRealValue(script, text, {"FONTDIMEN", op});
      if (!value) return;
      v = *value;
      k = FontDimenIndex(n);
      // 0 means an unknown name; parameters are numbered from 1, so it never stands for a real
      // one.
      if (k == 0) {
        script.report.Report(
            Message::Error("Unknown FONTDIMEN sub-operator is ignored :" + n).AtSource());
        return;
      }
    }
    // Store overwrites, so the last of several equal parameters wins. In the other mode the table
    // has priority: if HEADER gave SLANT, a SLANT read here is dropped, while a QUAD that HEADER
    // left out is taken.
    if (mode == FontDimenMode::Store || !tableGiven.fontDimen[k]) {
      fontDimen[k] = v;
      given.fontDimen[k] = true;
      // `at` may be null, for a caller that keeps no positions.
      if (at != nullptr) at->fontDimen[k] = script.source.OperatorPosition();
    }
  });
}

}  // namespace glymix
