#pragma once
// The source reader: the stack of open script files, the character
// stream with its blanks and line-end rules, and the operator header
// reader that every parser's GetOperator builds on.

#include <cstdint>
#include <string>
#include <vector>

#include "base/limits.h"
#include "base/reporter.h"
#include "platform/host_path.h"
#include "platform/text_file.h"

namespace glymix {

struct Script;

enum class OperatorResult : uint8_t {
  OperatorOpen = 0,    // a sub-list follows; its "(" is left unread
  OperatorClosed = 1,  // the closing ")" was consumed
  ListClosed = 2,      // a ")" ended the enclosing list
  EndOfInput = 3,      // every input file is exhausted
};


// The operator buffer a caller lends to GetOperator.
struct OperatorBuffer {
  std::string name;  // upper case, at most 255
  int length = 0;    // parameter characters stored
  std::string text;  // exactly `length` characters, as written
};

// The parameter text: its first min(length, 255) characters, trimmed.
std::string GetParameterText(const OperatorBuffer& op);

struct SourceFile {
  TextInputFile file;
  int pos = 0;  // next character of line, from 1; 0: read the next line
  std::string line;  // at most 255
  std::string name;  // as opened, at most 255
  const std::string* heldName = nullptr;  // the name as positions hold it
  int32_t lineNumber = 0;
};

class SourceReader : public PositionSource {
 public:
  explicit SourceReader(Script& script) : script_(script) {}

  // The path under which the file can be opened, or "" (no message).
  std::string FindSourceFile(const std::string& name, const std::string& defaultExtension);
  // Opens path as the current file, writing the file-change line; the
  // file is noted as read, as `what` ("MAP TABLE", "LOAD file", ...).
  void PushSource(const std::string& path, const std::string& what = "LOAD file");
  bool SourceStackEmpty() const { return stack_.empty(); }
  // Closes every open file, the current one first.
  void CloseAllSources();
  // ENDLOAD: closes and pops the current file (no message).
  void CloseCurrentSource();

  // The next operator header (or ")", or the end of input); the lists it
  // opens and closes are kept, for the messages about one not closed.
  OperatorResult ReadOperatorHeader(OperatorBuffer& op) {
    if (pending_) [[unlikely]]
      return TakePending(op);
    const OperatorResult r = ReadHeader(op);
    if (r == OperatorResult::OperatorOpen) {
      NoteOpenList(op);
    } else if (r == OperatorResult::ListClosed && !openLists_.empty()) {
      openLists_.pop_back();
    }
    return r;
  }
  // Whether `name`, met inside the list `list`, can only begin a top-level
  // operator (the list was not closed).
  using TopLevelTest = bool (*)(const std::string& list, const std::string& name);
  // Skips the rest of an operator read with result r (in/out). A COMMENT
  // among its sub-operators is skipped as SkipComment skips it. With
  // atTopLevel, a name that can only stand at the top level ends the skip
  // as ResumeAtTopLevel does: the operator was not closed, and reading
  // goes on with that name.
  void SkipOperator(OperatorResult& r, OperatorBuffer& scratch, TopLevelTest atTopLevel = nullptr);
  // The rest of a COMMENT read with result r: any text up to the ")" that
  // balances its "(", nested parentheses included, as in TeX's property
  // lists; it need not be made of operators. False when the input ended
  // first (reported).
  bool SkipComment(OperatorResult r);
  std::string EvaluateWords(const OperatorBuffer& op);
  std::string GetTextParameter(OperatorResult r, const OperatorBuffer& op);
  // The three lines of the position report (LOG only) that follow an
  // error while a script file is read; none when no file is open.
  std::vector<std::string> PositionLines() const override;
  std::string LineAndFile() const override;
  // A LOAD is carried out: counted against the run's limit (past it the
  // run stops, Reporter::StopAtWorkLimit), and a checkpoint for signals.
  void CountLoad();
  SourcePosition Current() const override;
  // Where the operator last read began (its name), in the current file.
  SourcePosition OperatorPosition() const {
    if (stack_.empty()) return {};
    return {stack_.back().heldName, operatorLine_};
  }
  // A sub-operator `op` (read with result r) that cannot stand in the
  // list being read but begins a top-level operator: the list was not
  // closed. That is reported at the line where the list was opened, and
  // `op` is read again by the next ReadOperatorHeader, so that reading
  // goes on with it at the top level. `levels`: the list and the lists
  // inside it that its reader was passing over.
  void ResumeAtTopLevel(const OperatorBuffer& op, OperatorResult r, int levels = 1);
  // "'name' cannot include sub-operators" with its second line.
  void ReportNoSubOperators(const std::string& name);
  // An operator that takes no sub-list but was read with one (result
  // OperatorOpen) reports it; it is then carried out, and what follows is
  // read at its level.
  void RequireNoSubList(OperatorResult r, const std::string& name) {
    if (r == OperatorResult::OperatorOpen) ReportNoSubOperators(name);
  }
  // The end of input met inside a sub-list: "<NAME> opened at line <n> is
  // not closed" at that line, then "Unfinished operator (end-of-file)";
  // sets errorFlag.
  void ReportUnfinishedOperator();

  const std::string& DefaultExtension() const { return defaultExtension_; }
  int OpenCount() const { return static_cast<int>(stack_.size()); }
  // The name of the current file ("" when none is open).
  std::string CurrentName() const { return stack_.empty() ? std::string() : stack_.back().name; }

 private:
  static constexpr int kEnd = -1;
  // The next character of the input, control characters as blanks and
  // every line end as one blank; kEnd when all input is exhausted.
  int NextSourceChar();
  // NextSourceChar once the current line is used up: the line end, the
  // next line, the end of a file.
  int NextLineOrFile();
  // Appends the characters of the current line from the read position up
  // to the next parenthesis (control characters as blanks) while `out`
  // has fewer than `limit` characters; moves the read position past them.
  void TakeParameterRun(std::string& out, std::size_t limit);
  // ReadOperatorHeader for the common case of an operator (or a ")") that
  // the current line holds whole; false, with nothing read, otherwise.
  bool ReadOperatorInLine(OperatorBuffer& op, OperatorResult& result);
  // Moves the current file's read position back by one character.
  void StepBack();
  // Column of the character last read from the current file (-1 for a
  // line end) and the current line, for the syntax error reports.
  int Column() const;
  std::string CurrentLine() const;
  void ReportUnexpectedEnd();
  void PopCurrent();
  // A line is read from the current file: counted against the run's
  // limit, and every so many lines a checkpoint for signals.
  void CountLine();
  // Whether the file is one of the open files.
  bool IsOpen(const std::string& path) const;

  // ReadOperatorHeader without the list bookkeeping.
  OperatorResult ReadHeader(OperatorBuffer& op);
  // The operator of ResumeAtTopLevel, read again.
  OperatorResult TakePending(OperatorBuffer& op);
  // A list read with OperatorOpen is open from here on.
  void NoteOpenList(const OperatorBuffer& op);
  // "<NAME> opened at line <n> is not closed" for the open list `at`.
  Message NotClosed(std::size_t at) const;

  // A list read with OperatorOpen and not yet closed: its name and where.
  struct OpenList {
    std::string name;
    SourcePosition at;
  };

  Script& script_;
  std::vector<SourceFile> stack_;
  std::vector<OpenList> openLists_;
  int32_t operatorLine_ = 0;  // of the operator last read
  // An operator header to be read again (ResumeAtTopLevel).
  bool pending_ = false;
  OperatorBuffer pendingOp_;
  OperatorResult pendingResult_ = OperatorResult::OperatorClosed;
  std::string defaultExtension_;
  // The directories searched case-blind for source files, each read once.
  DirectoryListings listings_;
  std::string lastClosedName_;  // the main file, after its end
  SourcePosition lastLine_;     // the last line of the file last closed
  // The nesting limit was met in the current main file's reading: from
  // then on a file that is open already is not loaded again, so that a
  // file which loads itself more than once ends instead of going through
  // every possible path down to the limit.
  bool nestingLimitMet_ = false;
  // The work of the whole run (every main file, LOAD and font file).
  std::uint64_t linesRead_ = 0;
  std::uint64_t loadsDone_ = 0;
};

}  // namespace glymix
