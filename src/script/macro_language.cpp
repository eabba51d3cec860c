/*
 * Reads operators for a caller and carries out the macro ones on the way: conditions, variables,
 * loaded files, messages and the end of the program. GetOperator loops over the source reader,
 * classifies the name it reads and runs the handler, and returns at an operator that is no macro
 * or at the end of the input. The handlers share the script's IF state, a stack of frames plus a
 * count of IFs nested in a switched-off part; it decides what is run and what is skipped.
 * Definitions, assignments and command-line variables go through one conversion step.
 */
#include "script/macro_language.h"

#include <string_view>

#include "base/program_stop.h"
#include "script/script.h"
#include "base/text_format.h"
#include "script/value_conversion.h"

namespace glymix {
namespace {

using R = OperatorResult;

// The IF family: each keyword with the class that selects its operands
// and its test.
struct IfKeyword {
  const char* name;
  int ifClass;
};

// The numbers are used in arithmetic: 2 to 7, 8 to 13 and 15 to 20 hold the relations in the order
// Holds expects, for integers, reals and strings. ExecuteIf subtracts 2, 8 or 15, so IFR-GE, 11,
// becomes relation 3. A new keyword must not break up these runs.
constexpr IfKeyword kIfKeywords[] = {
    {"IF", 0},      {"IF-ONE", 0},  {"IF-TRUE", 0},  {"IF-NOT", 1},   {"IF-ZERO", 1},
    {"IF-FALSE", 1}, {"IF-EQ", 2},  {"IF-NE", 3},    {"IF-GT", 4},    {"IF-GE", 5},
    {"IF-LE", 6},   {"IF-LT", 7},   {"IFR-EQ", 8},   {"IFR-NE", 9},   {"IFR-GT", 10},
    {"IFR-GE", 11}, {"IFR-LE", 12}, {"IFR-LT", 13},  {"IF-CASE", 14}, {"IFS-EQ", 15},
    {"IFS-NE", 16}, {"IFS-GT", 17}, {"IFS-GE", 18},  {"IFS-LE", 19},  {"IFS-LT", 20},
    {"IFS-CASE", 21}, {"IF-DEF", 22}, {"IF-NDEF", 23},
};

constexpr int kCaseInt = 14;
constexpr int kCaseString = 21;
constexpr int kIfDef = 22;  // 23 is IF-NDEF

int IfClassOf(const std::string& name) {
  for (const IfKeyword& k : kIfKeywords)
    if (name == k.name) return k.ifClass;
  return -1;
}

// The six relations EQ NE GT GE LE LT, on a three-way comparison.
bool Holds(int relation, int cmp) {
  // Tests just the sign of cmp, so std::string::compare, which may return any integer, serves as
  // well as Compare.
  switch (relation) {
    case 0: return cmp == 0;
    case 1: return cmp != 0;
    case 2: return cmp > 0;
    case 3: return cmp >= 0;
    case 4: return cmp <= 0;
    default: return cmp < 0;
  }
}

template <class T>
int Compare(const T& a, const T& b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

// A string operand of the IFS family: upper case, at most 127 characters.
std::string CaseString(const std::string& s) { return Cut(UpperCase(s), kMaxVariableString); }

// The innermost frame is enough: a frame is pushed only while the one below it is active, and
// CASE, BREAK and ELSE change no frame but the innermost. Level 0 is outside any IF; frames[0] is
// not used.
bool SwitchedOff(const IfState& s) { return s.ifLevel > 0 && !s.frames[s.ifLevel].active; }

void ErrorAtSource(Script& script, const std::string& text) {
  script.report.Report(Message::Error(text).AtSource());
}

VariableType TypeOfKeyword(const std::string& keyword) {
  if (keyword == "REAL") return VariableType::Real;
  if (keyword == "INTEGER") return VariableType::Integer;
  if (keyword == "CHAR" || keyword == "CHARACTER" || keyword == "BYTE") return VariableType::Byte;
  if (keyword == "STRING") return VariableType::String;
  return VariableType::None;
}

// Converts the value text for a variable of the type into `value`.
void ConvertValue(Script& script, VariableType type, std::string text, ScriptVariable& value) {
  // Sets the one field that belongs to the type; for None, value stays as the caller made it. The
  // text is a copy, so the caller's own is left alone.
  switch (type) {
    case VariableType::Byte: value.byteValue = ConvertToByte(script, text, true); break;
    case VariableType::Integer: value.intValue = ConvertToInteger(script, text, true); break;
    case VariableType::Real: value.realValue = ConvertToReal(script, text, true); break;
    case VariableType::String:
      value.stringValue = Cut(ConvertToString(script, text, true), kMaxVariableString);
      break;
    case VariableType::None: break;
  }
}

// The type is not copied: Assign relies on the variable keeping its declared type, and
// DefineVariable sets it afterwards.
void StoreValue(ScriptVariable& var, const ScriptVariable& value) {
  var.byteValue = value.byteValue;
  var.intValue = value.intValue;
  var.realValue = value.realValue;
  var.stringValue = value.stringValue;
}

void ExecuteIf(Script& script, R r, const OperatorBuffer& op, int ifClass) {
  IfState& s = script.ifState;
  script.source.RequireNoSubList(r, op.name);
  // Frames are numbered from 1, so the highest index written below is kMaxIfLevel.
  if (s.ifLevel >= kMaxIfLevel) {
    ErrorAtSource(script, "Too much IF statements");
    return;
  }
  // Reported, but no reason to stop: the empty text is still evaluated and a frame pushed, so that
  // the matching ENDIF closes this IF and not an outer one.
  if (op.length == 0) ErrorAtSource(script, op.name + " has no parameters");

  std::string text = GetParameterText(op);
  IfFrame frame;
  // States 0 and 1 are a false and a true condition; 2 and 3 are an integer and a string case
  // without a match so far, which DoCase turns into 4 and 5.
  if (ifClass == 0 || ifClass == 1) {
    const int32_t v = ConvertToInteger(script, text, true);
    frame.state = (ifClass == 0 ? v != 0 : v == 0) ? 1 : 0;
  } else if (ifClass <= 7) {
    // Both operands come from the same text, so the order of these two statements counts. For
    // IF-GE with 5 and 3, Compare gives 1 and relation 5 - 2 = 3 tests 1 >= 0, so the state is 1.
    const int32_t a = ConvertToInteger(script, text, false);
    const int32_t b = ConvertToInteger(script, text, true);
    frame.state = Holds(ifClass - 2, Compare(a, b)) ? 1 : 0;
  } else if (ifClass <= 13) {
    const long double a = ConvertToReal(script, text, false);
    const long double b = ConvertToReal(script, text, true);
    frame.state = Holds(ifClass - 8, Compare(a, b)) ? 1 : 0;
  } else if (ifClass == kCaseInt) {
    frame.caseInt = ConvertToInteger(script, text, true);
    frame.state = 2;
  } else if (ifClass <= 20) {
    // Both sides are put in upper case, so abc and ABC are equal under IFS-EQ.
    const std::string a = CaseString(ConvertToString(script, text, false));
    const std::string b = CaseString(ConvertToString(script, text, true));
    frame.state = Holds(ifClass - 15, a.compare(b)) ? 1 : 0;
  } else if (ifClass == kCaseString) {
    frame.caseString = CaseString(ConvertToString(script, text, true));
    frame.state = 3;
  } else {
    // The name is shortened by the same rule as at its definition, so an over-long name is found
    // under its stored form. An empty one is tested as NoName.
    std::string name = Cut(ConvertToString(script, text, true), kMaxVariableString);
    CheckVariableName(script, name);
    const bool exists = script.variables.Find(name) != nullptr;
    frame.state = (ifClass == kIfDef ? exists : !exists) ? 1 : 0;
  }
  // A case frame, state 2 or 3, starts switched off: what stands before the first matching CASE is
  // skipped.
  frame.active = frame.state == 1;
  frame.elseSeen = false;
  s.skipDepth = 0;
  ++s.ifLevel;
  s.frames[static_cast<std::size_t>(s.ifLevel)] = frame;
}

// Whether the current frame is one of IF-CASE or IFS-CASE before its ELSE.
bool InCaseStructure(const IfState& s) {
  if (s.ifLevel == 0) return false;
  const IfFrame& f = s.frames[static_cast<std::size_t>(s.ifLevel)];
  return f.state >= 2 && !f.elseSeen;
}

void DoCase(Script& script, const OperatorBuffer& op) {
  IfState& s = script.ifState;
  // This CASE belongs to an IF that is itself being skipped and must not touch the enclosing
  // frame.
  if (s.skipDepth > 0) return;
  if (!InCaseStructure(s)) {
    ErrorAtSource(script, "CASE outside IF-CASE structure is ignored");
    return;
  }
  IfFrame& f = s.frames[static_cast<std::size_t>(s.ifLevel)];
  if (f.active) return;  // only BREAK ends a branch: a CASE falls through
  std::string text = GetParameterText(op);
  // State 4 is tested like 2, so after a BREAK a later CASE with the same value switches the frame
  // on again. With case value 2, CASE 1 leaves it off and CASE 2 gives state 4; a CASE 3 with no
  // BREAK before it has returned above, and its operators run too.
  if (f.state == 2 || f.state == 4) {
    if (ConvertToInteger(script, text, true) == f.caseInt) {
      f.active = true;
      f.state = 4;
    }
  } else if (CaseString(ConvertToString(script, text, true)) == f.caseString) {
    f.active = true;
    f.state = 5;
  }
}

void DoBreak(Script& script, R r) {
  IfState& s = script.ifState;
  if (s.skipDepth > 0) return;
  script.source.RequireNoSubList(r, "BREAK");
  // The innermost frame decides, so a BREAK inside a plain IF within a CASE branch is reported and
  // ignored.
  if (!InCaseStructure(s)) {
    ErrorAtSource(script, "BREAK outside IF-CASE structure is ignored");
    return;
  }
  // The state stays 4 or 5, which is how DoElse knows that a branch has matched and keeps the ELSE
  // part off.
  s.frames[static_cast<std::size_t>(s.ifLevel)].active = false;
}

void DoElse(Script& script, R r) {
  IfState& s = script.ifState;
  if (s.skipDepth > 0) return;
  script.source.RequireNoSubList(r, "ELSE");
  if (s.ifLevel == 0) {
    ErrorAtSource(script, "ELSE outside IF-THEN structure is ignored");
    return;
  }
  IfFrame& f = s.frames[static_cast<std::size_t>(s.ifLevel)];
  if (f.elseSeen) {
    ErrorAtSource(script, "ELSE is specified already (ignored)");
    return;
  }
  // From here on InCaseStructure is false for this frame, so a CASE or BREAK after the ELSE is
  // reported.
  f.elseSeen = true;
  if (f.state <= 1) f.active = !f.active;
  else if (f.state <= 3) f.active = true;  // no CASE matched
  // states 4 and 5: on after a matching CASE without BREAK, off after one
}

void DoEndIf(Script& script, R r) {
  IfState& s = script.ifState;
  // In IF 0, IF 1, ENDIF, ENDIF the second IF raises skipDepth to 1; the first ENDIF takes it back
  // to 0 and the second one closes the frame.
  if (s.skipDepth > 0) {
    --s.skipDepth;
    return;
  }
  script.source.RequireNoSubList(r, "ENDIF");
  if (s.ifLevel == 0) {
    ErrorAtSource(script, "ENDIF outside IF-THEN structure is ignored");
    return;
  }
  --s.ifLevel;
}

void DefineVariables(Script& script, R r, OperatorBuffer& op) {
  if (op.length > 0) {
    script.report.Report(Message::Warning("VARIABLES with the string parameter.")
                             .Then("Parameter is ignored.")
                             .AtSource());
  }
  // Without an opened list there are no entries, and the loop is passed over.
  int depth = r == R::OperatorOpen ? 1 : 0;
  while (depth > 0) {
    // Entries come through GetOperator, so an IF, ASSIGN or LOAD within the list is carried out
    // there and does not arrive as an entry. The call overwrites op, so its earlier contents are
    // gone.
    const R e = GetOperator(script, op);
    switch (e) {
      case R::OperatorOpen:
        ++depth;  // the entries of that sub-list are read and ignored
        script.report.Report(Message::Error("VARIABLES cannot have sub-lists.")
                                 .Then("Parameter " + op.name + " is ignored.")
                                 .AtSource());
        break;
      case R::ListClosed: --depth; break;
      case R::EndOfInput:
        script.source.ReportUnfinishedOperator();
        depth = 0;
        break;
      case R::OperatorClosed: {
        // An entry of a rejected sub-list.
        if (depth > 1) break;
        const std::string keyword = op.name;
        if (op.length == 0) {
          script.report.Report(
              Message::Warning("VARIABLE/" + keyword + " is without name/value").AtSource());
          break;
        }
        std::string text = GetParameterText(op);
        // Takes the name off the front of the text; what is left is the value.
        std::string vname = NextWord(text);
        CheckVariableName(script, vname);
        const std::string subject = "VARIABLE " + keyword + "/" + vname;
        if (IsEmptyOrBlank(text))
          script.report.Report(Message::Warning(subject + " is without value").AtSource());
        // A blank value brings a warning, yet the variable is still defined.
        DefineVariable(script, vname, keyword, text, subject);
        break;
      }
    }
  }
}

void Assign(Script& script, R r, const OperatorBuffer& op) {
  script.source.RequireNoSubList(r, op.name);
  if (op.length == 0) {
    script.report.Report(Message::Warning("ASSIGN is without name/value").AtSource());
    return;
  }
  std::string text = GetParameterText(op);
  std::string vname = NextWord(text);
  CheckVariableName(script, vname);
  if (IsEmptyOrBlank(text)) {
    script.report.Report(Message::Warning("VARIABLE " + vname + " is without value").AtSource());
  }
  ScriptVariable* var = script.variables.Find(vname);
  // ASSIGN creates no variable; the value is not even converted, as its type would be unknown.
  if (var == nullptr) {
    ErrorAtSource(script, "VARIABLE " + vname + " is not defined");
    return;
  }
  // The variable stays visible while its new value is converted, so
  // "(ASSIGN N A+ V N D 1)" counts up.
  ScriptVariable value;
  ConvertValue(script, var->type, text, value);
  StoreValue(*script.variables.Find(vname), value);
}

void Load(Script& script, R r, const OperatorBuffer& op) {
  script.source.RequireNoSubList(r, op.name);
  script.source.CountLoad();
  const std::string fname = StringValue(script, GetParameterText(op));
  const std::string path = script.source.FindSourceFile(fname, script.source.DefaultExtension());
  // No source is pushed, and GetOperator reads on after the failed LOAD.
  if (path.empty()) {
    script.report.Report(Message::Severe("Unable to open LOAD file : " + fname).Bare().AtSource());
    return;
  }
  script.source.PushSource(path, "LOAD file");
}

void EndLoad(Script& script) {
  SourceReader& reader = script.source;
  // With nothing stacked there is no loaded file to leave, and ENDLOAD has no effect.
  if (reader.SourceStackEmpty()) return;
  reader.CloseCurrentSource();
  // The file just left is already closed, so the count and the name are those of the file that
  // reading returns to.
  if (reader.OpenCount() > 1) script.report.Info("*Include File  " + reader.CurrentName());
  else if (reader.OpenCount() == 1) script.report.Info("*File  " + reader.CurrentName());
}

[[noreturn]] void HaltProgram(Script& script, R r) {
  script.source.RequireNoSubList(r, "HALTPGM");
  // Reported before CloseLog, while the log can still take the message.
  script.report.Info("Program is terminated by User");
  script.source.CloseAllSources();
  script.report.log().CloseLog();
  throw ProgramStop{0};  // the run's end makes it 2 after an error
}

void UserMessage(Script& script, R r, const OperatorBuffer& op) {
  const std::string text = script.source.GetTextParameter(r, op);
  script.report.Report(Message::Info(text).UserText().AtSource());
}

// The macro operators that GetOperator carries out itself; None for the
// operators it hands on. Every operator of every input file passes
// through here, so the name is looked at by its first letter first.
enum class Macro {
  None, Case, Else, EndIf, If, Break, Variables, Assign, EndLoad, EndInput, HaltProgram, Load,
  Comment, Message,
};

// Sets ifClass just for names beginning with I, hence the -1 that GetOperator gives it first.
// Names must match exactly, in upper case.
Macro ClassifyMacro(const std::string& name, int& ifClass) {
  if (name.empty()) return Macro::None;
  const std::string_view n(name);
  switch (n[0]) {
    case 'A': return n == "ASSIGN" ? Macro::Assign : Macro::None;
    case 'B': return n == "BREAK" ? Macro::Break : Macro::None;
    case 'C':
      if (n == "CASE") return Macro::Case;
      return n == "COMMENT" ? Macro::Comment : Macro::None;
    case 'E':
      if (n == "ELSE") return Macro::Else;
      if (n == "ENDIF") return Macro::EndIf;
      if (n == "ENDLOAD") return Macro::EndLoad;
      return n == "ENDINPUT" ? Macro::EndInput : Macro::None;
    case 'H': return n == "HALTPGM" ? Macro::HaltProgram : Macro::None;
    case 'I':
      ifClass = IfClassOf(name);
      return ifClass >= 0 ? Macro::If : Macro::None;
    case 'L': return n == "LOADFILE" || n == "LOAD" ? Macro::Load : Macro::None;
    case 'M': return n == "MESSAGE" ? Macro::Message : Macro::None;
    case 'T': return n == "TYPEOUT" ? Macro::Message : Macro::None;
    case 'V': return n == "VAR" || n == "VARIABLE" ? Macro::Variables : Macro::None;
    default: return Macro::None;
  }
}

}  // namespace

OperatorResult GetOperator(Script& script, OperatorBuffer& op) {
  SourceReader& reader = script.source;
  for (;;) {
    R r = reader.ReadOperatorHeader(op);
    bool finished = r == R::EndOfInput;
    int ifClass = -1;
    const Macro macro = ClassifyMacro(op.name, ifClass);
    // CASE, ELSE and ENDIF are handled before the test for a switched-off part, because they are
    // what can end it; behind that test, skipping would not stop before the input does.
    if (macro == Macro::Case) {
      DoCase(script, op);
    } else if (macro == Macro::Else) {
      DoElse(script, r);
    } else if (macro == Macro::EndIf) {
      DoEndIf(script, r);
    } else if (macro == Macro::If) {
      // A skipped IF is not evaluated, just counted, so that its ENDIF can be told from the one
      // that closes the frame.
      if (SwitchedOff(script.ifState)) ++script.ifState.skipDepth;
      else ExecuteIf(script, r, op, ifClass);
    } else if (SwitchedOff(script.ifState)) {
      // Skipped whatever it is; a ")" is consumed without effect, so
      // skipping goes on past the end of the enclosing list.
      reader.SkipOperator(r, op);
    } else {
      switch (macro) {
        case Macro::Break: DoBreak(script, r); break;
        case Macro::Variables: DefineVariables(script, r, op); break;
        case Macro::Assign: Assign(script, r, op); break;
        case Macro::EndLoad: EndLoad(script); break;
        case Macro::EndInput:
          script.source.RequireNoSubList(r, "ENDINPUT");
          reader.CloseAllSources();
          break;
        case Macro::HaltProgram: HaltProgram(script, r); break;
        case Macro::Load: Load(script, r, op); break;
        case Macro::Comment: reader.SkipComment(r); break;
        case Macro::Message: UserMessage(script, r, op); break;
        // No macro: the operator goes to the caller with op as it was read.
        default: finished = true; break;
      }
    }
    if (finished) return r;
  }
}

void CheckVariableName(Script& script, std::string& name) {
  // The length comes first: a long name whose kept part is blank still becomes NoName below.
  if (name.size() > kMaxVariableName) {
    const std::string longName = name;
    name.resize(kMaxVariableName);
    script.report.Report(Message::Warning("Name " + longName + " is too long.")
                             .Then("It is transformed to " + name)
                             .AtSource());
  }
  if (IsEmptyOrBlank(name)) {
    // Unnamed variables share this one name, so defining a second one redefines the first.
    name = "NoName";
    script.report.Report(
        Message::Warning("Empty variable name.").Then("It is transformed to NoName").AtSource());
  }
}

void DefineVariable(Script& script, const std::string& name, const std::string& typeKeyword,
                    const std::string& valueText, const std::string& subject) {
  // Cut without a warning; the callers here have already been through CheckVariableName.
  const std::string vname = Cut(name, kMaxVariableName);
  ScriptVariable* var = script.variables.Find(vname);
  if (var == nullptr) {
    script.variables.AddFront(vname);
  } else {
    // The old value goes before the new text is converted; the type may change as well.
    var->ClearValue();
    script.report.Report(Message::Warning(subject + " is redefined").AtSource());
  }
  const VariableType type = TypeOfKeyword(typeKeyword);
  // The variable stays in the list with type None and no converted value, so IF-DEF still finds
  // it.
  if (type == VariableType::None) {
    script.report.Report(Message::Warning(subject + " : illegal type").AtSource());
  }
  // Not visible while its own value text is converted.
  script.variables.Find(vname)->type = VariableType::None;
  ScriptVariable value;
  ConvertValue(script, type, valueText, value);
  ScriptVariable& stored = *script.variables.Find(vname);
  StoreValue(stored, value);
  stored.type = type;
}

void DefineCommandLineVariable(Script& script, const std::string& parameter) {
  // The first "=" divides, so A=B=C gives A the value B=C. A parameter without one is silently
  // ignored.
  const std::size_t eq = parameter.find('=');
  if (eq == std::string::npos) return;
  if (eq == 0) {
    script.report.Report(Message::Info("No variable name in / :" + parameter).Bare());
    return;
  }
  std::string name = parameter.substr(0, eq);
  CheckVariableName(script, name);
  std::string text = parameter.substr(eq + 1);

  std::string keyword = "STRING";
  std::string prefix;
  // The letter after the first slash picks the type, and goes in front of the value as its
  // notation: N=12/D becomes INTEGER with the text "D 12". A value that itself holds a slash is
  // cut there too: P=a/b becomes BYTE with "b a".
  const std::size_t slash = text.find('/');
  if (slash != std::string::npos && slash + 1 < text.size()) {
    const char letter = text[slash + 1];
    switch (letter) {
      case '@': {
        // The type remains STRING; a second letter is put in upper case, and D stands in when
        // there is none: /@r gives "@ R ", /@ gives "@ D ".
        const char l2 =
            slash + 2 < text.size() ? UpperCase(std::string(1, text[slash + 2]))[0] : 'D';
        prefix = std::string("@ ") + l2 + " ";
        break;
      }
      // Upper-case letters make an INTEGER, the same letters in lower case a BYTE; the prefix
      // keeps the case as given.
      case 'B': case 'C': case 'D': case 'F': case 'H': case 'O':
        keyword = "INTEGER";
        prefix = std::string(1, letter) + " ";
        break;
      case 'R': case 'r':
        keyword = "REAL";
        prefix = std::string(1, letter) + " ";
        break;
      case 'b': case 'c': case 'd': case 'f': case 'h': case 'o':
        keyword = "BYTE";
        prefix = std::string(1, letter) + " ";
        break;
      default:
        script.report.Report(Message::Error("Index /" + std::string(1, letter) + " " +
                                                  " for " + name + "= ... has no meaning.")
                                 .Then("String variable is assumed for " + name));
        break;
    }
  }
  // Cut even when no letter follows or the letter is unknown: X=abc/ defines the string abc.
  if (slash != std::string::npos) text.resize(slash);
  DefineVariable(script, name, keyword, prefix + text, "VARIABLE " + name);
}

}  // namespace glymix
