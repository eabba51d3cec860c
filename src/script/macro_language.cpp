#include "script/macro_language.h"

#include "driver/program_stop.h"
#include "driver/run_context.h"
#include "driver/text_format.h"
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

bool SwitchedOff(const IfState& s) { return s.ifLevel > 0 && !s.frames[s.ifLevel].active; }

void PositionIfScript(RunContext& ctx) {
  if (ctx.state.inScript) ctx.reader.ReportPosition();
}

void ErrorWithPosition(RunContext& ctx, const std::string& text) {
  ctx.LogError(text);
  PositionIfScript(ctx);
}

// The operators that take no sub-list report one and are carried out.
void RequireClosed(RunContext& ctx, R r, const std::string& name) {
  if (r == R::OperatorOpen) ctx.reader.ReportNoSubOperators(name);
}

VariableType TypeOfKeyword(const std::string& keyword) {
  if (keyword == "REAL") return VariableType::Real;
  if (keyword == "INTEGER") return VariableType::Integer;
  if (keyword == "CHAR" || keyword == "CHARACTER" || keyword == "BYTE") return VariableType::Byte;
  if (keyword == "STRING") return VariableType::String;
  return VariableType::None;
}

// Converts the value text for a variable of the type into `value`.
void ConvertValue(RunContext& ctx, VariableType type, std::string text, ScriptVariable& value) {
  switch (type) {
    case VariableType::Byte: value.byteValue = ConvertToByte(ctx, text, true); break;
    case VariableType::Integer: value.intValue = ConvertToInteger(ctx, text, true); break;
    case VariableType::Real: value.realValue = ConvertToReal(ctx, text, true); break;
    case VariableType::String:
      value.stringValue = Cut(ConvertToString(ctx, text, true), kMaxVariableString);
      break;
    case VariableType::None: break;
  }
}

void StoreValue(ScriptVariable& var, const ScriptVariable& value) {
  var.byteValue = value.byteValue;
  var.intValue = value.intValue;
  var.realValue = value.realValue;
  var.stringValue = value.stringValue;
}

void ExecuteIf(RunContext& ctx, R r, const OperatorBuffer& op, int ifClass) {
  IfState& s = ctx.ifState;
  RequireClosed(ctx, r, op.name);
  if (s.ifLevel >= kMaxIfLevel) {
    ErrorWithPosition(ctx, "*** Error : Too much IF statements");
    return;
  }
  if (op.length == 0) ErrorWithPosition(ctx, "*** Error : " + op.name + " has no parameters");

  std::string text = GetParameterText(op);
  IfFrame frame;
  if (ifClass == 0 || ifClass == 1) {
    const int32_t v = ConvertToInteger(ctx, text, true);
    frame.state = (ifClass == 0 ? v != 0 : v == 0) ? 1 : 0;
  } else if (ifClass <= 7) {
    const int32_t a = ConvertToInteger(ctx, text, false);
    const int32_t b = ConvertToInteger(ctx, text, true);
    frame.state = Holds(ifClass - 2, Compare(a, b)) ? 1 : 0;
  } else if (ifClass <= 13) {
    const long double a = ConvertToReal(ctx, text, false);
    const long double b = ConvertToReal(ctx, text, true);
    frame.state = Holds(ifClass - 8, Compare(a, b)) ? 1 : 0;
  } else if (ifClass == kCaseInt) {
    frame.caseInt = ConvertToInteger(ctx, text, true);
    frame.state = 2;
  } else if (ifClass <= 20) {
    const std::string a = CaseString(ConvertToString(ctx, text, false));
    const std::string b = CaseString(ConvertToString(ctx, text, true));
    frame.state = Holds(ifClass - 15, a.compare(b)) ? 1 : 0;
  } else if (ifClass == kCaseString) {
    frame.caseString = CaseString(ConvertToString(ctx, text, true));
    frame.state = 3;
  } else {
    std::string name = Cut(ConvertToString(ctx, text, true), kMaxVariableString);
    CheckVariableName(ctx, name);
    const bool exists = ctx.variables.Find(name) != nullptr;
    frame.state = (ifClass == kIfDef ? exists : !exists) ? 1 : 0;
  }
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

void DoCase(RunContext& ctx, const OperatorBuffer& op) {
  IfState& s = ctx.ifState;
  if (s.skipDepth > 0) return;
  if (!InCaseStructure(s)) {
    ErrorWithPosition(ctx, "*** Error : CASE outside IF-CASE structure is ignored");
    return;
  }
  IfFrame& f = s.frames[static_cast<std::size_t>(s.ifLevel)];
  if (f.active) return;  // only BREAK ends a branch: a CASE falls through
  std::string text = GetParameterText(op);
  if (f.state == 2 || f.state == 4) {
    if (ConvertToInteger(ctx, text, true) == f.caseInt) {
      f.active = true;
      f.state = 4;
    }
  } else if (CaseString(ConvertToString(ctx, text, true)) == f.caseString) {
    f.active = true;
    f.state = 5;
  }
}

void DoBreak(RunContext& ctx, R r) {
  IfState& s = ctx.ifState;
  if (s.skipDepth > 0) return;
  RequireClosed(ctx, r, "BREAK");
  if (!InCaseStructure(s)) {
    ErrorWithPosition(ctx, "*** Error : BREAK outside IF-CASE structure is ignored");
    return;
  }
  s.frames[static_cast<std::size_t>(s.ifLevel)].active = false;
}

void DoElse(RunContext& ctx, R r) {
  IfState& s = ctx.ifState;
  if (s.skipDepth > 0) return;
  RequireClosed(ctx, r, "ELSE");
  if (s.ifLevel == 0) {
    ErrorWithPosition(ctx, "*** Error : ELSE outside IF-THEN structure is ignored");
    return;
  }
  IfFrame& f = s.frames[static_cast<std::size_t>(s.ifLevel)];
  if (f.elseSeen) {
    ErrorWithPosition(ctx, "*** Error : ELSE is specified already (ignored)");
    return;
  }
  f.elseSeen = true;
  if (f.state <= 1) f.active = !f.active;
  else if (f.state <= 3) f.active = true;  // no CASE matched
  // states 4 and 5: on after a matching CASE without BREAK, off after one
}

void DoEndIf(RunContext& ctx, R r) {
  IfState& s = ctx.ifState;
  if (s.skipDepth > 0) {
    --s.skipDepth;
    return;
  }
  RequireClosed(ctx, r, "ENDIF");
  if (s.ifLevel == 0) {
    ErrorWithPosition(ctx, "*** Error : ENDIF outside IF-THEN structure is ignored");
    return;
  }
  --s.ifLevel;
}

void DefineVariables(RunContext& ctx, R r, OperatorBuffer& op) {
  if (op.length > 0) {
    ctx.Log("*** Warning : VARIABLES with the string parameter.");
    ctx.Log("              Parameter is ignored.");
    ctx.reader.ReportPosition();
  }
  int depth = r == R::OperatorOpen ? 1 : 0;
  while (depth > 0) {
    const R e = GetOperator(ctx, op);
    switch (e) {
      case R::OperatorOpen:
        ++depth;  // the entries of that sub-list are read and ignored
        ctx.LogError("*** Error : VARIABLES cannot have sub-lists.");
        ctx.Log("            Parameter " + op.name + " is ignored.");
        ctx.reader.ReportPosition();
        break;
      case R::ListClosed: --depth; break;
      case R::EndOfInput:
        ctx.reader.ReportUnfinishedOperator();
        depth = 0;
        break;
      case R::OperatorClosed: {
        if (depth > 1) break;
        const std::string keyword = op.name;
        if (op.length == 0) {
          ctx.Log("*** Warning : VARIABLE/" + keyword + " is without name/value");
          ctx.reader.ReportPosition();
          break;
        }
        std::string text = GetParameterText(op);
        std::string vname = NextWord(text);
        CheckVariableName(ctx, vname);
        const std::string prefix = "*** Warning : VARIABLE " + keyword + "/" + vname;
        if (IsEmptyOrBlank(text)) {
          ctx.Log(prefix + " is without value");
          ctx.reader.ReportPosition();
        }
        DefineVariable(ctx, vname, keyword, text, prefix);
        break;
      }
    }
  }
}

void Assign(RunContext& ctx, R r, const OperatorBuffer& op) {
  RequireClosed(ctx, r, op.name);
  if (op.length == 0) {
    ctx.Log("*** Warning : ASSIGN is without name/value");
    ctx.reader.ReportPosition();
    return;
  }
  std::string text = GetParameterText(op);
  std::string vname = NextWord(text);
  CheckVariableName(ctx, vname);
  if (IsEmptyOrBlank(text)) {
    ctx.Log("*** Warning : VARIABLE " + vname + " is without value");
    ctx.reader.ReportPosition();
  }
  ScriptVariable* var = ctx.variables.Find(vname);
  if (var == nullptr) {
    ctx.LogError("*** Error : VARIABLE " + vname + " is not defined");
    ctx.reader.ReportPosition();
    return;
  }
  // The variable stays visible while its new value is converted, so
  // "(ASSIGN N A+ V N D 1)" counts up.
  ScriptVariable value;
  ConvertValue(ctx, var->type, text, value);
  StoreValue(*ctx.variables.Find(vname), value);
}

void Load(RunContext& ctx, R r, const OperatorBuffer& op) {
  RequireClosed(ctx, r, op.name);
  const std::string fname = StringValue(ctx, GetParameterText(op));
  const std::string path = ctx.reader.FindSourceFile(fname, ctx.reader.DefaultExtension());
  if (path.empty()) {
    ErrorWithPosition(ctx, "*** Unable to open LOAD file : " + fname);
    ctx.state.severeError = true;
    return;
  }
  ctx.reader.PushSource(path);
}

void EndLoad(RunContext& ctx) {
  SourceReader& reader = ctx.reader;
  if (reader.SourceStackEmpty()) return;
  reader.CloseCurrentSource();
  if (reader.OpenCount() > 1) ctx.Log("*Include File  " + reader.CurrentName());
  else if (reader.OpenCount() == 1) ctx.Log("*File  " + reader.CurrentName());
}

[[noreturn]] void HaltProgram(RunContext& ctx, R r) {
  RequireClosed(ctx, r, "HALTPGM");
  ctx.Log("Program is terminated by User");
  ctx.reader.CloseAllSources();
  ctx.log.CloseLog();
  throw ProgramStop{0};
}

void Message(RunContext& ctx, R r, const OperatorBuffer& op) {
  const std::string text = ctx.reader.GetTextParameter(r, op);
  ctx.Log("*** Message : " + text);
  PositionIfScript(ctx);
}

}  // namespace

OperatorResult GetOperator(RunContext& ctx, OperatorBuffer& op) {
  SourceReader& reader = ctx.reader;
  for (;;) {
    R r = reader.ReadOperatorHeader(op);
    bool finished = r == R::EndOfInput;
    const std::string name = op.name;
    const int ifClass = IfClassOf(name);
    if (name == "CASE") {
      DoCase(ctx, op);
    } else if (name == "ELSE") {
      DoElse(ctx, r);
    } else if (name == "ENDIF") {
      DoEndIf(ctx, r);
    } else if (ifClass >= 0) {
      if (SwitchedOff(ctx.ifState)) ++ctx.ifState.skipDepth;
      else ExecuteIf(ctx, r, op, ifClass);
    } else if (SwitchedOff(ctx.ifState)) {
      // Skipped whatever it is; a ")" is consumed without effect, so
      // skipping goes on past the end of the enclosing list.
      reader.SkipOperator(r, op);
    } else if (name == "BREAK") {
      DoBreak(ctx, r);
    } else if (name == "VAR" || name == "VARIABLE") {
      DefineVariables(ctx, r, op);
    } else if (name == "ASSIGN") {
      Assign(ctx, r, op);
    } else if (name == "ENDLOAD") {
      EndLoad(ctx);
    } else if (name == "ENDINPUT") {
      RequireClosed(ctx, r, name);
      reader.CloseAllSources();
    } else if (name == "HALTPGM") {
      HaltProgram(ctx, r);
    } else if (name == "LOADFILE" || name == "LOAD") {
      Load(ctx, r, op);
    } else if (name == "COMMENT") {
      reader.SkipOperator(r, op);
    } else if (name == "MESSAGE" || name == "TYPEOUT") {
      Message(ctx, r, op);
    } else {
      finished = true;
    }
    if (finished) return r;
  }
}

void CheckVariableName(RunContext& ctx, std::string& name) {
  if (name.size() > kMaxVariableName) {
    ctx.Log("*** Warning : Name " + name + " is too long.");
    name.resize(kMaxVariableName);
    ctx.Log("              It is transformed to " + name);
    PositionIfScript(ctx);
  }
  if (IsEmptyOrBlank(name)) {
    ctx.Log("*** Warning : Empty variable name.");
    name = "NoName";
    ctx.Log("              It is transformed to NoName");
    PositionIfScript(ctx);
  }
}

void DefineVariable(RunContext& ctx, const std::string& name, const std::string& typeKeyword,
                    const std::string& valueText, const std::string& prefix) {
  const std::string vname = Cut(name, kMaxVariableName);
  ScriptVariable* var = ctx.variables.Find(vname);
  if (var == nullptr) {
    ctx.variables.AddFront(vname);
  } else {
    ctx.Log(prefix + " is redefined");
    var->ClearValue();
    ctx.reader.ReportPosition();
  }
  const VariableType type = TypeOfKeyword(typeKeyword);
  if (type == VariableType::None) {
    ctx.Log(prefix + " : illegal type");
    ctx.reader.ReportPosition();
  }
  // Not visible while its own value text is converted.
  ctx.variables.Find(vname)->type = VariableType::None;
  ScriptVariable value;
  ConvertValue(ctx, type, valueText, value);
  ScriptVariable& stored = *ctx.variables.Find(vname);
  StoreValue(stored, value);
  stored.type = type;
}

void DefineCommandLineVariable(RunContext& ctx, const std::string& parameter) {
  const std::size_t eq = parameter.find('=');
  if (eq == std::string::npos) return;
  if (eq == 0) {
    ctx.Log("*** No variable name in / :" + parameter);
    return;
  }
  std::string name = parameter.substr(0, eq);
  CheckVariableName(ctx, name);
  std::string text = parameter.substr(eq + 1);

  std::string keyword = "STRING";
  std::string prefix;
  const std::size_t slash = text.find('/');
  if (slash != std::string::npos && slash + 1 < text.size()) {
    const char letter = text[slash + 1];
    switch (letter) {
      case '@': {
        const char l2 = slash + 2 < text.size() ? UpperCase(std::string(1, text[slash + 2]))[0] : 'D';
        prefix = std::string("@ ") + l2 + " ";
        break;
      }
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
        ctx.Log("*** Error : Index /" + std::string(1, letter) + " " + " for " + name +
                "= ... has no meaning.");
        ctx.Log("            String variable is assumed for " + name);
        break;
    }
  }
  if (slash != std::string::npos) text.resize(slash);
  DefineVariable(ctx, name, keyword, prefix + text, "*** Warning : VARIABLE " + name);
}

}  // namespace glymix
