/*
 * Stores what OPTIONS, OUTPUT and SAVETABLE ask for in the model's run settings. The three public
 * readers deal with the string parameter first and then walk the sub-list, where a handler reports
 * a name it does not know and goes on. Nothing is reset at the start, so a repeated operator
 * builds on what earlier ones stored. A handler that meets an inner list either hands it to a call
 * that consumes it or raises depth to pass over it.
 */
#include "maptable/options_reader.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "model/font_model.h"
#include "script/script.h"
#include "base/text_format.h"
#include "maptable/map_font_reader.h"
#include "maptable/font_glyph_names.h"
#include "maptable/map_table_reader.h"
#include "model/vocabulary.h"
#include "script/value_conversion.h"

namespace glymix {
namespace {

using table_reading::ForEachSubOperator;

// One OPTIONS keyword without a sub-list; false for an unknown one.
bool SetOption(Script& script, OptionSet& o, const OperatorBuffer& op) {
  const std::string& n = op.name;
  if (n == kTraceSwitch.on) {
    // A missing number means level 2, and the result is capped: 1 stays 1, 9 becomes 3. A number
    // that does not convert leaves the old level.
    const std::optional<uint8_t> level =
        op.length <= 0 ? uint8_t{2} : NumberValue(script, GetParameterText(op), {"OPTIONS", op});
    if (level) o.trace = std::min<uint8_t>(*level, 3);
  } else if (n == kTraceSwitch.off) {
    o.trace = 0;
  } else if (n == kPhantomSwitch.on) {
    o.phantom = true;
  } else if (const std::optional<bool> on = kLigTableSwitch.Read(n)) {
    o.ligTable = *on;
  } else if (const std::optional<bool> on = kNewDiscardSwitch.Read(n)) {
    o.newDiscard = *on;
  } else if (const std::optional<bool> on = kScreenSwitch.Read(n)) {
    o.screen = *on;
  } else if (const std::optional<bool> on = kAutoTfmWidthSwitch.Read(n)) {
    o.autoTfmWidth = *on;
  } else if (const std::optional<AutoTfmMode> mode = AutoTfmFromName(n)) {
    const std::optional<uint8_t> font = FontNumberValue(script, GetParameterText(op), {"OPTIONS", op});
    if (font) {
      o.autoTfmFont = *font;
      o.autoTfmMode = *mode;
    }
  } else {
    return false;
  }
  return true;
}

// A LaTeX name of an FD value: letters and digits, as the .fd file and
// LaTeX's font selection take them without quoting.
bool IsFdName(const std::string& value) {
  if (value.empty()) return false;
  // The cast matters where char is signed: passing isalnum a negative value other than EOF is
  // undefined. T1 passes the test, T-1 does not.
  for (const char c : value)
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  return true;
}

// Returns a reference so that the caller can assign to the chosen field. Shape leaves the switch
// for the final return, so each path out of the function returns a field.
std::string& FdValue(FdRequest& fd, FdField field) {
  switch (field) {
    case FdField::Encoding: return fd.encoding;
    case FdField::Family: return fd.family;
    case FdField::Series: return fd.series;
    case FdField::Shape: break;
  }
  return fd.shape;
}

// OUTPUT (FD (ENCODING T1) (FAMILY x) (SERIES m) (SHAPE n)): each value a
// plain name; what is not given takes its default when the file is written.
void ReadFd(Script& script, FdRequest& fd, OperatorResult r, OperatorBuffer& op) {
  // Set before the sub-list is read, so the request stands even if the values in it are all
  // refused.
  fd.wanted = true;
  fd.at = script.source.OperatorPosition();
  if (op.length > 0)
    script.report.Report(
        Message::Warning(std::string("OUTPUT (") + kFdRequest + ": string parameter is ignored")
            .AtSource());
  ForEachSubOperator(script, r, op, [&](OperatorResult sub, int& depth) {
    if (sub == OperatorResult::OperatorOpen) {
      // Pairs with the ")" that ends the inner list. Without it, that ")" would end FD, and the
      // one meant for FD would end OUTPUT.
      ++depth;
      table_reading::NestedListError(script, "FD cannot have list sub-parameters", op.name);
      return;
    }
    if (depth != 1) return;
    const std::optional<FdField> field = FdFieldFromName(op.name);
    if (!field) {
      script.report.Report(
          Message::Error("Unknown parameter FD/" + op.name + " is ignored").AtSource());
      return;
    }
    // A missing parameter becomes an empty value, which IsFdName refuses, so it takes the same
    // error path with the ", not ..." part left out.
    const std::string value = op.length > 0 ? StringValue(script, GetParameterText(op)) : "";
    if (!IsFdName(value)) {
      script.report.Report(Message::Error("FD/" + op.name + " needs a name of letters and digits" +
                                          (value.empty() ? "" : ", not " + value))
                               .Then("The parameter is ignored")
                               .AtSource());
      return;
    }
    FdValue(fd, *field) = value;
  });
}

}  // namespace

void ReadOptions(Script& script, FontModel& model, OperatorResult r, OperatorBuffer& op) {
  OptionSet& o = model.settings.options;
  if (op.length > 0)
    script.report.Report(Message::Warning("OPTIONS with the string parameter.")
                             .Then("Parameter is ignored.")
                             .AtSource());
  ForEachSubOperator(script, r, op, [&](OperatorResult s, int& depth) {
    if (s == OperatorResult::OperatorOpen) {
      // ReadIncludeChar reads up to the closing ")" itself, so depth stays at 1; raising it as
      // well would leave this loop waiting for one more ")".
      if (op.name == kMapFontWords.includeChar) {
        // The global options keep no given flags.
        bool modeGiven = false;
        bool noNextCharGiven = false;
        ReadIncludeChar(script, s, op, {o.includeChar, modeGiven, o.noNextChar, noNextCharGiven});
      } else {
        script.report.Report(
            Message::Error("Unknown parameter OPTION/" + op.name + " is ignored").AtSource());
        script.source.SkipOperator(s, op, table_reading::OnlyAtTopLevel);
      }
      return;
    }
    if (depth != 1) return;
    const std::string& n = op.name;
    // Trace-on and the automatic TFM keywords are exempt because SetOption uses their parameter.
    // For other known keywords the text is ignored but the keyword still counts.
    if (op.length > 0 && n != kTraceSwitch.on && !AutoTfmFromName(n))
      script.report.Report(
          Message::Warning("OPTIONS/" + n + " string parameter is ignored").AtSource());
    if (!SetOption(script, o, op))
      script.report.Report(
          Message::Error("Unknown parameter OPTIONS/" + n + " is ignored").AtSource());
  });
}

void ReadOutput(Script& script, FontModel& model, OperatorResult r, OperatorBuffer& op) {
  RunSettings& s = model.settings;
  // The name is optional: OUTPUT with only a sub-list keeps the earlier name and its position and
  // still changes the output settings.
  if (op.length > 0) {
    if (!s.outputName.empty())
      script.report.Report(Message::Warning("OUTPUT font name is redefined").AtSource());
    s.outputName = Cut(StringValue(script, GetParameterText(op)));
    s.outputAt = script.source.OperatorPosition();
  }
  ForEachSubOperator(script, r, op, [&](OperatorResult sub, int& depth) {
    if (sub == OperatorResult::OperatorOpen) {
      if (op.name == kFdRequest) {
        ReadFd(script, s.fd, sub, op);
        return;
      }
      ++depth;
      table_reading::NestedListError(
          script, "OPTIONS cannot have list sub-parameters", op.name);
      return;
    }
    if (depth != 1) return;
    const std::string& n = op.name;
    // Handled before the warning below because this keyword does use its parameter.
    if (n == kMapFontWords.encoding) {
      LoadOutputEncoding(script, model, StringValue(script, GetParameterText(op)));
      return;
    }
    if (op.length > 0)
      script.report.Report(
          Message::Warning("OUTPUT (" + n + ": string parameter is ignored").AtSource());
    if (const std::optional<OutputCharForm> form = OutputCharFormFromName(n)) {
      s.outputCharForm = *form;
    } else if (const std::optional<OutputNumberForm> form = OutputNumberFormFromName(n)) {
      s.outputNumberForm = *form;
    } else if (n == kVfRequest) {
      s.writeVf = true;
    } else if (n == kProofRequest) {
      s.writeProof = true;
    } else if (n == kFdRequest) {
      // FD without a sub-list lands here, while FD with one goes to ReadFd above; both mark the
      // request as wanted.
      s.fd.wanted = true;
      s.fd.at = script.source.OperatorPosition();
    } else if (n == kComposeRequest) {
      s.compose = true;
    } else {
      script.report.Report(
          Message::Error("Unknown parameter OUTPUT/" + n + " is ignored").AtSource());
    }
  });
}

void ReadSaveTable(Script& script, FontModel& model, OperatorResult r, OperatorBuffer& op) {
  RunSettings& s = model.settings;
  if (op.length > 0) {
    if (!s.saveTableName.empty())
      script.report.Report(Message::Warning("SAVETABLE file name is redefined").AtSource());
    s.saveTableName = Cut(StringValue(script, GetParameterText(op)));
    s.saveTableAt = script.source.OperatorPosition();
  } else {
    // Reading goes on after this report, so FULL or SHORT in the sub-list takes effect even
    // without a file name.
    script.report.Report(
        Message::Error("SAVETABLE without string parameter").WarningText().AtSource());
  }
  ForEachSubOperator(script, r, op, [&](OperatorResult sub, int& depth) {
    if (sub == OperatorResult::OperatorOpen) {
      ++depth;
      table_reading::NestedListError(
          script, "SAVETABLE cannot have list sub-parameters", op.name);
      return;
    }
    if (depth != 1) return;
    const std::string& n = op.name;
    if (op.length > 0)
      script.report.Report(
          Message::Warning("SAVETABLE/" + n + " : sub-list is ignored").AtSource());
    // One flag holds the choice, so the last keyword wins: FULL followed by SHORT leaves it false.
    if (n == "FULL")
      s.saveTableFull = true;
    else if (n == "SHORT")
      s.saveTableFull = false;
    else
      script.report.Report(
          Message::Error("Unknown parameter SAVETABLE/" + n + " is ignored").AtSource());
  });
}

}  // namespace glymix
