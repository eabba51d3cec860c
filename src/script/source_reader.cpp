#include "script/source_reader.h"

#include <algorithm>
#include <filesystem>

#include "driver/number_format.h"
#include "driver/run_context.h"
#include "driver/text_format.h"
#include "platform/host_path.h"
#include "script/value_conversion.h"

namespace glymix {
namespace {

bool IsControlBlank(unsigned char c) { return c < 32 || c == 127 || c == 255; }

char UpperLetter(int c) {
  return static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
}

// Appends to a text of the reader, which holds at most 255 characters.
void Append(std::string& out, const std::string& piece) { out = Cut(out + piece); }

}  // namespace

std::string GetParameterText(const OperatorBuffer& op) {
  if (op.length <= 0) return {};
  const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(op.length), kMaxText);
  return TrimBlanks(op.text.substr(0, std::min(n, op.text.size())));
}

std::string SourceReader::FindSourceFile(const std::string& name,
                                         const std::string& defaultExtension) {
  defaultExtension_ = Cut(defaultExtension, 4);
  const FileNameParts parts = SplitFileName(name);
  const std::string file =
      parts.name + (parts.extension.empty() ? defaultExtension_ : parts.extension);
  const std::string candidate = JoinPath(parts.directory, file);
  if (CanOpenForReading(candidate)) return candidate;
  if (parts.directory.empty()) {
    for (const std::string& dir : ctx_.defaultDirs) {
      const std::string inDir = JoinPath(dir, file);
      if (CanOpenForReading(inDir)) return inDir;
    }
  }
  return {};
}

bool SourceReader::IsOpen(const std::string& path) const {
  const std::string host = ResolveInputPath(path);
  if (host.empty()) return false;
  std::error_code ec;
  for (const SourceFile& f : stack_) {
    const std::string open = ResolveInputPath(f.name);
    if (!open.empty() && std::filesystem::equivalent(host, open, ec)) return true;
  }
  return false;
}

void SourceReader::PushSource(const std::string& path) {
  if (OpenCount() >= kMaxSources || (nestingLimitMet_ && IsOpen(path))) {
    nestingLimitMet_ = true;
    ctx_.Log("*** Error: \"LOAD " + path + "\" is nested too deep");
    return;
  }
  if (stack_.empty()) {
    stack_.reserve(kMaxSources);
    nestingLimitMet_ = false;
    ctx_.ifState.Reset();
    ctx_.Log("<read file " + path + ">");
  } else {
    ctx_.Log("<" + std::string(stack_.size() - 1, '*') + "include file " + path + ">");
  }
  SourceFile entry;
  if (!entry.file.Open(path)) {
    ctx_.Log("*** Error: File is not found (" + path + ")");
    return;
  }
  entry.name = Cut(path);
  stack_.push_back(std::move(entry));
}

void SourceReader::PopCurrent() {
  lastClosedName_ = stack_.back().name;
  stack_.back().file.Close();
  stack_.pop_back();
}

void SourceReader::CloseAllSources() {
  while (!stack_.empty()) PopCurrent();
}

void SourceReader::CloseCurrentSource() {
  if (!stack_.empty()) PopCurrent();
}

int SourceReader::NextSourceChar() {
  for (;;) {
    if (stack_.empty()) return kEnd;
    SourceFile& f = stack_.back();
    if (f.pos >= 1 && f.pos <= static_cast<int>(f.line.size())) {
      const unsigned char c = static_cast<unsigned char>(f.line[static_cast<std::size_t>(f.pos - 1)]);
      ++f.pos;
      return IsControlBlank(c) ? ' ' : c;
    }
    if (f.file.AtEnd()) {
      // The end of a file's last line gives no blank: the next character
      // comes straight from the file that loaded it.
      PopCurrent();
      if (!stack_.empty())
        ctx_.Log("<" + std::string(stack_.size() - 1, '*') + "file " + stack_.back().name + ">");
      else
        ctx_.Log("<endfile " + lastClosedName_ + ">");
      continue;
    }
    if (f.pos == 0) {
      f.file.ReadLine(f.line, kMaxText);  // characters past the 255th are dropped
      f.pos = 1;
      ++f.lineNumber;
      continue;
    }
    f.pos = 0;  // the line is used up: its end is one blank
    return ' ';
  }
}

void SourceReader::StepBack() {
  if (!stack_.empty() && stack_.back().pos > 1) --stack_.back().pos;
}

int SourceReader::Column() const { return stack_.empty() ? -1 : stack_.back().pos - 1; }

std::string SourceReader::CurrentLine() const {
  return stack_.empty() ? std::string() : stack_.back().line;
}

void SourceReader::ReportUnexpectedEnd() {
  ctx_.Log("*** Error: Unexpected end-of-file (" + lastClosedName_ + ")");
}

OperatorResult SourceReader::ReadOperatorHeader(OperatorBuffer& op) {
  op.name.clear();
  op.length = 0;
  op.text.clear();

  int c = NextSourceChar();
  while (c == ' ') c = NextSourceChar();
  if (c == kEnd) return OperatorResult::EndOfInput;
  if (c == ')') return OperatorResult::ListClosed;
  if (c == '(') {
    c = NextSourceChar();
    while (c == ' ') c = NextSourceChar();
    if (c == kEnd) {
      ReportUnexpectedEnd();
      return OperatorResult::EndOfInput;
    }
  } else {
    // Read on as if the "(" stood before c.
    ctx_.Log("*** Error: Operator is started not from \"(\"");
    ctx_.Log("           Symbol \"(\" is inserted before \"" + std::string(1, static_cast<char>(c)) +
             "\" [pos=" + FormatInt(Column()) + "] : ");
    ctx_.Log("           " + CurrentLine());
    if (ctx_.state.inScript) ReportPosition();
  }

  while (c != kEnd && c != ' ' && c != '(' && c != ')') {
    if (op.name.size() < kMaxText) op.name += UpperLetter(c);
    c = NextSourceChar();
  }
  while (c == ' ') c = NextSourceChar();
  if (c == kEnd) {
    ReportUnexpectedEnd();
    return OperatorResult::EndOfInput;
  }

  bool overflowReported = false;
  while (c != kEnd && c != '(' && c != ')') {
    if (op.text.size() < static_cast<std::size_t>(kBufSize)) {
      op.text += static_cast<char>(c);
    } else if (!overflowReported) {
      overflowReported = true;
      ctx_.Log("*** Error: BufSize is too small [" + FormatInt(Column()) + "] : ");
      ctx_.Log("           " + CurrentLine());
      if (ctx_.state.inScript) ReportPosition();
    }
    c = NextSourceChar();
  }
  if (c == kEnd) {
    op.text.clear();
    ReportUnexpectedEnd();
    return OperatorResult::EndOfInput;
  }
  op.length = static_cast<int>(op.text.size());
  if (c == '(') {
    StepBack();  // the "(" starts the first sub-operator
    return OperatorResult::OperatorOpen;
  }
  return OperatorResult::OperatorClosed;
}

void SourceReader::ReportUnfinishedOperator() {
  ctx_.LogError("*** Error : Unfinished operator (end-of-file)");
}

void SourceReader::SkipOperator(OperatorResult& r, OperatorBuffer& scratch) {
  if (r != OperatorResult::OperatorOpen) return;
  int depth = 1;
  while (depth > 0) {
    r = ReadOperatorHeader(scratch);
    switch (r) {
      case OperatorResult::OperatorOpen: ++depth; break;
      case OperatorResult::OperatorClosed: break;
      case OperatorResult::ListClosed: --depth; break;
      case OperatorResult::EndOfInput:
        ReportUnfinishedOperator();
        return;
    }
  }
}

std::string SourceReader::EvaluateWords(const OperatorBuffer& op) {
  std::string s = GetParameterText(op);
  std::string out;
  while (!IsEmptyOrBlank(s)) Append(out, ConvertToString(ctx_, s, false) + " ");
  return out;
}

std::string SourceReader::GetTextParameter(OperatorResult r, const OperatorBuffer& op) {
  std::string out = EvaluateWords(op);
  int depth = r == OperatorResult::OperatorOpen ? 1 : 0;
  OperatorBuffer inner;
  while (depth > 0) {
    switch (ReadOperatorHeader(inner)) {
      case OperatorResult::OperatorOpen:
        ++depth;
        Append(out, " (" + inner.name);
        Append(out, " " + EvaluateWords(inner));
        break;
      case OperatorResult::OperatorClosed:
        Append(out, " (" + inner.name + " " + EvaluateWords(inner) + ")");
        break;
      case OperatorResult::ListClosed:
        // The ")" that closes the operator itself is not part of its text.
        if (depth > 1) Append(out, ") ");
        --depth;
        break;
      case OperatorResult::EndOfInput:
        ReportUnfinishedOperator();
        depth = 0;
        break;
    }
  }
  return Cut(TrimBlanks(out));
}

void SourceReader::ReportPosition() {
  if (stack_.empty()) return;
  const SourceFile& f = stack_.back();
  const bool echo = ctx_.state.consoleEcho;
  ctx_.state.consoleEcho = false;
  ctx_.Log("    Error/Warning/Message before or in the record : ");
  ctx_.Log("    File : " + f.name + "  Line : " + FormatInt(f.lineNumber));
  ctx_.Log("    \"" + f.line + "\"");
  ctx_.state.consoleEcho = echo;
}

void SourceReader::ReportNoSubOperators(const std::string& name) {
  ctx_.LogError("*** Error : '" + name + "' cannot include sub-operators");
  ctx_.Log("            Missing \")\" is inserted");
  if (ctx_.state.inScript) ReportPosition();
}

}  // namespace glymix
