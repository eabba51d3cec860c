/*
 * Turns a stack of open files into one stream of characters and, above that, of parenthesised
 * operators. PushSource puts a file on top and PopCurrent drops it, so reading goes on in the file
 * below where it stopped. ReadHeader first tries to take an operator from the current line and
 * otherwise builds it character by character across lines and files. The skipping and text methods
 * work on that stream and share the record of lists still open, from which errors about missing
 * parentheses are worded. A top-level operator met too early is kept as pending, to be handed out
 * again.
 */
#include "script/source_reader.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <string_view>

#include "base/number_format.h"
#include "script/script.h"
#include "base/text_format.h"
#include "platform/host_path.h"
#include "platform/interrupts.h"
#include "script/value_conversion.h"

namespace glymix {
namespace {

// Tabs and other control characters count as blanks. The space itself is left out, since it needs
// no replacing.
constexpr bool IsControlBlank(unsigned char c) { return c < 32 || c == 127 || c == 255; }

// Character classes of the operator syntax, for the scans of a whole line.
enum : uint8_t { kBlankClass = 1, kControlClass = 2, kParenClass = 4 };

constexpr std::array<uint8_t, 256> MakeCharClasses() {
  std::array<uint8_t, 256> classes{};
  for (int c = 0; c < 256; ++c) {
    // Both bits are set here but just kBlankClass for the space, so a scan can tell whether a text
    // holds anything that must be rewritten as a space.
    if (IsControlBlank(static_cast<unsigned char>(c))) classes[c] = kBlankClass | kControlClass;
  }
  classes[' '] = kBlankClass;
  classes['('] = kParenClass;
  classes[')'] = kParenClass;
  return classes;
}

constexpr std::array<uint8_t, 256> kCharClasses = MakeCharClasses();

// The cast matters: a char above 127 may be negative and would index before the table.
uint8_t ClassOf(char c) { return kCharClasses[static_cast<unsigned char>(c)]; }

char UpperLetter(int c) {
  return static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
}

// "<" + one "*" per level of nesting + what + ">". (Built by appending:
// GCC's optimiser warns falsely about "<" + a temporary text.)
std::string FileChangeLine(std::size_t stars, const std::string& what) {
  // With stars = 2 and what = "file a" the result is "<**file a>".
  std::string line = "<";
  line.append(stars, '*');
  line += what;
  line += '>';
  return line;
}

// Appends to a text of the reader, which holds at most 255 characters.
void Append(std::string& out, const std::string& piece) { out = Cut(out + piece); }

}  // namespace

// Takes the text by op.length, not by the size of op.text. The cut to kMaxText comes before the
// trim, so leading blanks use up part of that limit. A text of blanks gives an empty string.
std::string GetParameterText(const OperatorBuffer& op) {
  if (op.length <= 0) return {};
  const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(op.length), kMaxText);
  // The blanks are trimmed off the first n characters, which are copied once.
  const std::string_view head = std::string_view(op.text).substr(0, n);
  const std::size_t b = head.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  const std::size_t e = head.find_last_not_of(' ');
  return std::string(head.substr(b, e - b + 1));
}

// Tries the name as given first, then each default directory in order; the first file that opens
// wins. An empty result means that none did.
std::string SourceReader::FindSourceFile(const std::string& name,
                                         const std::string& defaultExtension) {
  // Kept in the reader beyond this call, already cut to the permitted length.
  defaultExtension_ = Cut(defaultExtension, kMaxExtensionPart);
  const FileNameParts parts = SplitFileName(name);
  const std::string file =
      parts.name + (parts.extension.empty() ? ExtensionInCaseOf(parts.name, defaultExtension_)
                                            : parts.extension);
  // The name of the file on disk, as found case-blind, is what the
  // messages and the position reports show.
  const std::string candidate = JoinPath(parts.directory, file);
  if (CanOpenForReading(candidate, &listings_)) return ResolveInputPath(candidate, &listings_);
  // A name with a directory of its own is not looked for elsewhere.
  if (parts.directory.empty()) {
    for (const std::string& dir : script_.defaultDirs) {
      const std::string inDir = JoinPath(dir, file);
      if (CanOpenForReading(inDir, &listings_)) return ResolveInputPath(inDir, &listings_);
    }
  }
  return {};
}

// Compares the files on disk rather than their names, so two spellings of one path match. A
// comparison that fails counts as no match.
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

// The first file of a stack also resets the IF state, the open lists and the pending operator, so
// nothing unfinished carries over from the file before. If the file doesn't open, the stack stays
// as it was.
void SourceReader::PushSource(const std::string& path, const std::string& what) {
  // Once the limit has been met, a file that is still open can't be loaded again until a new stack
  // begins. Otherwise a file that loads itself twice would fill the stack anew at each level on
  // the way back.
  if (OpenCount() >= kMaxSources || (nestingLimitMet_ && IsOpen(path))) {
    nestingLimitMet_ = true;
    script_.report.Report(Message::Error("\"LOAD " + path + "\" is nested too deep").Tight());
    return;
  }
  if (stack_.empty()) {
    stack_.reserve(kMaxSources);
    nestingLimitMet_ = false;
    openLists_.clear();
    pending_ = false;
    script_.ifState.Reset();
    script_.report.Info("<read file " + path + ">");
  } else {
    // The stack is counted before the push: a file loaded by the first one gets no star, one
    // loaded by that file gets one. The line for the return counts after the pop and so shows the
    // same number.
    script_.report.Info(FileChangeLine(stack_.size() - 1, "include file " + path));
  }
  SourceFile entry;
  if (!entry.file.Open(path)) {
    script_.report.Report(Message::Error("File is not found (" + path + ")").Tight());
    return;
  }
  entry.name = Cut(path);
  entry.heldName = script_.report.HoldFileName(entry.name);
  script_.inputs.Add(what, path);
  stack_.push_back(std::move(entry));
}

// The stack must not be empty. Name and position are saved before the entry goes, because an
// unexpected end is reported when no file is left to ask.
void SourceReader::PopCurrent() {
  lastClosedName_ = stack_.back().name;
  lastLine_ = Current();
  stack_.back().file.Close();
  stack_.pop_back();
}

void SourceReader::CloseAllSources() {
  while (!stack_.empty()) PopCurrent();
}

void SourceReader::CloseCurrentSource() {
  if (!stack_.empty()) PopCurrent();
}

// pos is the 1-based place of the next character; 0 means that a new line must be read. For the
// line "AB", pos 1 and 2 give A and B, and pos 3 goes to NextLineOrFile.
int SourceReader::NextSourceChar() {
  if (!stack_.empty()) {
    SourceFile& f = stack_.back();
    if (f.pos >= 1 && static_cast<std::size_t>(f.pos) <= f.line.size()) {
      const unsigned char c =
          static_cast<unsigned char>(f.line[static_cast<std::size_t>(f.pos - 1)]);
      ++f.pos;
      return IsControlBlank(c) ? ' ' : c;
    }
  }
  return NextLineOrFile();
}

// Moves on until there is a character to give: leaves a finished file, reads a line, or gives the
// blank for a line end. An empty line in mid-file thus yields one blank. kEnd comes when the whole
// stack is used up.
int SourceReader::NextLineOrFile() {
  for (;;) {
    if (stack_.empty()) return kEnd;
    SourceFile& f = stack_.back();
    if (f.pos >= 1 && static_cast<std::size_t>(f.pos) <= f.line.size()) return NextSourceChar();
    if (f.file.AtEnd()) {
      // The end of a file's last line gives no blank: the next character
      // comes straight from the file that loaded it.
      PopCurrent();
      if (!stack_.empty())
        script_.report.Info(FileChangeLine(stack_.size() - 1, "file " + stack_.back().name));
      else
        script_.report.Info("<endfile " + lastClosedName_ + ">");
      // f refers to the popped entry by now, so the loop must fetch the new top before anything
      // else is read.
      continue;
    }
    if (f.pos == 0) {
      f.file.ReadLine(f.line, kMaxText);  // characters past the 255th are dropped
      f.pos = 1;
      ++f.lineNumber;
      CountLine();
      continue;
    }
    f.pos = 0;  // the line is used up: its end is one blank
    return ' ';
  }
}

// Appends what repeated NextSourceChar calls would give, but stays within the current line and
// stops before a parenthesis or at the limit. In "(A 12)", with the 1 already read, pos is 5; the
// 2 is taken and pos becomes 6, so the ")" is read next.
void SourceReader::TakeParameterRun(std::string& out, std::size_t limit) {
  if (stack_.empty() || out.size() >= limit) return;
  SourceFile& f = stack_.back();
  if (f.pos < 1) return;
  const std::size_t from = static_cast<std::size_t>(f.pos - 1);
  const std::size_t lineEnd = std::min(f.line.size(), from + (limit - out.size()));
  const char* line = f.line.data();
  std::size_t k = from;
  while (k < lineEnd && line[k] != '(' && line[k] != ')') ++k;
  const std::size_t start = out.size();
  out.append(line + from, k - from);
  for (std::size_t i = start; i < out.size(); ++i)
    if (IsControlBlank(static_cast<unsigned char>(out[i]))) out[i] = ' ';
  f.pos = static_cast<int>(k + 1);
}

// Works within the current line alone. A "(" just read leaves pos at 2 or more, so it can always
// be given back.
void SourceReader::StepBack() {
  if (!stack_.empty() && stack_.back().pos > 1) --stack_.back().pos;
}

// The 1-based column of the character read last, as pos already stands one past it.
int SourceReader::Column() const { return stack_.empty() ? -1 : stack_.back().pos - 1; }

std::string SourceReader::CurrentLine() const {
  return stack_.empty() ? std::string() : stack_.back().line;
}

// Uses the saved name and position, since kEnd comes after the last file has been popped.
void SourceReader::ReportUnexpectedEnd() {
  script_.report.Report(
      Message::Error("Unexpected end-of-file (" + lastClosedName_ + ")").Tight().At(lastLine_));
}

// Succeeds when name, text and the parenthesis after them stand on one line. On false, op is
// untouched and at most blanks and line ends have been passed, so ReadHeader can read the same
// operator again from its "(". For "(LIST 5 (A 1))" successive calls give LIST with text "5 " as
// OperatorOpen, A with "1" as OperatorClosed, then ListClosed.
bool SourceReader::ReadOperatorInLine(OperatorBuffer& op, OperatorResult& result) {
  if (stack_.empty()) return false;
  SourceFile& f = stack_.back();
  // A reference, so it shows each new line that ReadLine puts into f.line below.
  const std::string& line = f.line;
  // Blanks and line ends are passed over as NextSourceChar would pass
  // them; the end of the file is left to it.
  std::size_t k = 0;
  for (;;) {
    if (f.pos >= 1) {
      k = static_cast<std::size_t>(f.pos - 1);
      while (k < line.size() && (ClassOf(line[k]) & kBlankClass)) ++k;
      f.pos = static_cast<int>(k + 1);
      if (k < line.size()) break;
    }
    if (f.file.AtEnd()) return false;
    f.file.ReadLine(f.line, kMaxText);  // characters past the 255th are dropped
    f.pos = 1;
    ++f.lineNumber;
    CountLine();
  }
  const std::size_t n = line.size();
  if (line[k] == ')') {
    // k counts from 0 and pos from 1: k + 1 is the ")" itself, k + 2 the character after it.
    f.pos = static_cast<int>(k + 2);
    result = OperatorResult::ListClosed;
    return true;
  }
  if (line[k] != '(') return false;
  ++k;
  while (k < n && (ClassOf(line[k]) & kBlankClass)) ++k;
  const std::size_t nameStart = k;
  while (k < n && ClassOf(line[k]) == 0) ++k;
  if (k == nameStart || k >= n) return false;  // the name or the text goes on past the line
  const std::size_t nameEnd = k;
  while (k < n && (ClassOf(line[k]) & kBlankClass)) ++k;
  const std::size_t textStart = k;
  // Collects the classes met, so that a text without control characters needs no second pass.
  uint8_t seen = 0;
  while (k < n) {
    const uint8_t c = ClassOf(line[k]);
    if (c & kParenClass) break;
    seen |= c;
    ++k;
  }
  if (k >= n) return false;  // the text goes on past the line
  // op is filled from here on, after the last return of false.
  op.name.assign(line, nameStart, nameEnd - nameStart);
  for (char& c : op.name) c = UpperLetter(static_cast<unsigned char>(c));
  op.text.assign(line, textStart, k - textStart);
  if (seen & kControlClass) {
    for (char& c : op.text)
      if (IsControlBlank(static_cast<unsigned char>(c))) c = ' ';
  }
  op.length = static_cast<int>(op.text.size());
  if (line[k] == '(') {
    f.pos = static_cast<int>(k + 1);  // the "(" starts the first sub-operator
    result = OperatorResult::OperatorOpen;
  } else {
    f.pos = static_cast<int>(k + 2);
    result = OperatorResult::OperatorClosed;
  }
  return true;
}

OperatorResult SourceReader::TakePending(OperatorBuffer& op) {
  // Read again as it was; a list it opens is on the stack already.
  pending_ = false;
  op = pendingOp_;
  return pendingResult_;
}

// Name and position are recorded at the opening, because NotClosed needs them when the reader has
// long moved on.
void SourceReader::NoteOpenList(const OperatorBuffer& op) {
  openLists_.push_back({op.name, OperatorPosition()});
}

Message SourceReader::NotClosed(std::size_t at) const {
  const OpenList& list = openLists_[at];
  return Message::Error(list.name + " opened at line " + FormatInt(list.at.line) + " is not closed")
      .At(list.at);
}

// Suppose A, B and C are open, C being op itself, and levels is 2. Then own is 1, end is 2 and
// first is 0: A is reported, A and B are removed, and C stays for its own contents.
void SourceReader::ResumeAtTopLevel(const OperatorBuffer& op, OperatorResult r, int levels) {
  // The list that is not closed encloses op (which is on the stack itself
  // when it opened a list of its own), with the lists of it that were
  // passed over; the list itself is named.
  const std::size_t own = r == OperatorResult::OperatorOpen ? 1 : 0;
  if (openLists_.size() > own) {
    const std::size_t end = openLists_.size() - own;
    // At least one list is dropped even for levels 0, and no more than there are.
    const std::size_t first = end - std::min(end, static_cast<std::size_t>(std::max(levels, 1)));
    script_.report.Report(NotClosed(first));
    openLists_.erase(openLists_.begin() + static_cast<std::ptrdiff_t>(first),
                     openLists_.begin() + static_cast<std::ptrdiff_t>(end));
  }
  pending_ = true;
  pendingOp_ = op;
  pendingResult_ = r;
}

SourcePosition SourceReader::Current() const {
  if (stack_.empty()) return {};
  return {stack_.back().heldName, stack_.back().lineNumber};
}

// An end of input before any operator has begun is returned without a report, for the caller to
// judge; after the "(" it is reported here. op.length stays 0 in both cases.
OperatorResult SourceReader::ReadHeader(OperatorBuffer& op) {
  op.name.clear();
  op.length = 0;
  op.text.clear();
  OperatorResult inLine;
  if (ReadOperatorInLine(op, inLine)) {
    operatorLine_ = stack_.back().lineNumber;
    return inLine;
  }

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
    script_.report.Report(Message::Error("Operator is started not from \"(\"")
                              .Tight()
                              .Then("Symbol \"(\" is inserted before \"" +
                                    std::string(1, static_cast<char>(c)) + "\" [pos=" +
                                    FormatInt(Column()) + "] : ")
                              .Then(CurrentLine())
                              .AtSource());
  }

  // On this path it is the line of the first character after the "(" and its blanks, which may be
  // below the line of the "(".
  if (!stack_.empty()) operatorLine_ = stack_.back().lineNumber;
  while (c != kEnd && c != ' ' && c != '(' && c != ')') {
    // Characters past the limit are dropped but still consumed, so the text begins at the right
    // place.
    if (op.name.size() < kMaxText) op.name += UpperLetter(c);
    c = NextSourceChar();
  }
  while (c == ' ') c = NextSourceChar();
  if (c == kEnd) {
    ReportUnexpectedEnd();
    return OperatorResult::EndOfInput;
  }

  // One report per operator; the surplus is then read and dropped up to the next parenthesis,
  // which keeps the nesting right.
  bool overflowReported = false;
  while (c != kEnd && c != '(' && c != ')') {
    if (op.text.size() < static_cast<std::size_t>(kBufSize)) {
      op.text += static_cast<char>(c);
      TakeParameterRun(op.text, static_cast<std::size_t>(kBufSize));
    } else if (!overflowReported) {
      overflowReported = true;
      script_.report.Report(
          Message::Error("BufSize is too small [" + FormatInt(Column()) + "] : ")
              .Tight()
              .Then(CurrentLine())
              .AtSource());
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

// Blames the innermost open list and takes it off the record. With none open, the position is the
// current line, or the last one read if all files are closed.
void SourceReader::ReportUnfinishedOperator() {
  if (openLists_.empty()) {
    script_.report.Report(Message::Error("Unfinished operator (end-of-file)")
                              .At(stack_.empty() ? lastLine_ : Current()));
    return;
  }
  script_.report.Report(NotClosed(openLists_.size() - 1).Then("Unfinished operator (end-of-file)"));
  openLists_.pop_back();
}

// Counts parentheses by character, as the contents need not be operators; those inside must
// therefore balance. In "(COMMENT a (b) c)" the count goes 1, 2, 1, 0. A COMMENT without
// sub-operators has been read whole already.
bool SourceReader::SkipComment(OperatorResult r) {
  if (r != OperatorResult::OperatorOpen) return true;
  int depth = 1;
  while (depth > 0) {
    const int c = NextSourceChar();
    if (c == kEnd) {
      ReportUnfinishedOperator();
      return false;
    }
    if (c == '(') ++depth;
    else if (c == ')') --depth;
  }
  if (!openLists_.empty()) openLists_.pop_back();  // the COMMENT itself
  return true;
}

// Reads past everything inside the operator in scratch, which is overwritten on the way. r ends as
// ListClosed after a list, OperatorClosed after a COMMENT or an early top-level operator, and
// EndOfInput if the input runs out.
void SourceReader::SkipOperator(OperatorResult& r, OperatorBuffer& scratch,
                                TopLevelTest atTopLevel) {
  if (r != OperatorResult::OperatorOpen) return;
  if (scratch.name == "COMMENT") {
    r = SkipComment(r) ? OperatorResult::OperatorClosed : OperatorResult::EndOfInput;
    return;
  }
  // Copied because each header read below replaces scratch.name.
  const std::string list = scratch.name;
  int depth = 1;
  while (depth > 0) {
    r = ReadOperatorHeader(scratch);
    if ((r == OperatorResult::OperatorOpen || r == OperatorResult::OperatorClosed) &&
        atTopLevel != nullptr && atTopLevel(list, scratch.name)) {
      ResumeAtTopLevel(scratch, r, depth);
      // The caller sees the list as closed although its ")" was not met; the operator found
      // instead waits as pending.
      r = OperatorResult::OperatorClosed;
      return;
    }
    switch (r) {
      case OperatorResult::OperatorOpen:
        // A COMMENT adds no level, since SkipComment also consumes its ")".
        if (scratch.name != "COMMENT") {
          ++depth;
        } else if (!SkipComment(r)) {
          r = OperatorResult::EndOfInput;
          return;
        }
        break;
      case OperatorResult::OperatorClosed: break;
      case OperatorResult::ListClosed: --depth; break;
      case OperatorResult::EndOfInput:
        ReportUnfinishedOperator();
        return;
    }
  }
}

// Ends because each ConvertToString call takes what it converts off the front of s. Every piece is
// followed by a blank, the last one too.
std::string SourceReader::EvaluateWords(const OperatorBuffer& op) {
  std::string s = GetParameterText(op);
  std::string out;
  while (!IsEmptyOrBlank(s)) Append(out, ConvertToString(script_, s, false) + " ");
  return out;
}

// Writes nested operators back as text, with their words evaluated. If the words convert to
// themselves, "(T a (B c))" gives "a  (B c )". At an unexpected end the text gathered so far is
// returned.
std::string SourceReader::GetTextParameter(OperatorResult r, const OperatorBuffer& op) {
  std::string out = EvaluateWords(op);
  int depth = r == OperatorResult::OperatorOpen ? 1 : 0;
  OperatorBuffer inner;
  while (depth > 0) {
    switch (ReadOperatorHeader(inner)) {
      case OperatorResult::OperatorOpen:
        ++depth;
        Append(out, " (" + inner.name);
        Append(out, ' ' + EvaluateWords(inner));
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

std::vector<std::string> SourceReader::PositionLines() const {
  if (stack_.empty()) return {};
  const SourceFile& f = stack_.back();
  return {"    Error/Warning/Message before or in the record : ",
          "    File : " + f.name + "  Line : " + FormatInt(f.lineNumber),
          "    \"" + f.line + "\""};
}

std::string SourceReader::LineAndFile() const {
  if (stack_.empty()) return {};
  const SourceFile& f = stack_.back();
  return "line " + FormatInt(f.lineNumber) + " of " + f.name;
}

// The count runs on across files, as PushSource does not reset it. Both places that read a line
// must call this, or the limit would miss lines.
void SourceReader::CountLine() {
  // A signal is looked for once in so many lines: it costs a system call.
  constexpr std::uint64_t kLinesPerCheckpoint = 256;
  if (++linesRead_ % kLinesPerCheckpoint == 0) CheckInterrupt();
  if (linesRead_ > kMaxSourceLines)
    script_.report.StopAtWorkLimit(FormatInt(static_cast<int32_t>(kMaxSourceLines)) +
                                       " lines read in one run",
                                   LineAndFile());
}

// Looks for a signal at each LOAD, as many short files may be loaded before 256 lines are reached.
void SourceReader::CountLoad() {
  CheckInterrupt();
  if (++loadsDone_ > kMaxLoads)
    script_.report.StopAtWorkLimit(FormatInt(static_cast<int32_t>(kMaxLoads)) +
                                       " LOADs in one run",
                                   LineAndFile());
}

// Reports without moving in the input; acting on the inserted ")" is up to the caller.
void SourceReader::ReportNoSubOperators(const std::string& name) {
  script_.report.Report(Message::Error("'" + name + "' cannot include sub-operators")
                            .Then("Missing \")\" is inserted")
                            .AtSource());
}

}  // namespace glymix
