#include "script/source_reader.h"

#include "driver/run_context.h"
#include "driver/text_format.h"

namespace glymix {

std::string GetParameterText(const OperatorBuffer& op) {
  if (op.length <= 0) return {};
  return TrimBlanks(op.text.substr(0, std::min<std::size_t>(op.text.size(), kMaxText)));
}

// Placeholder until the reader lands: no file is ever opened.
std::string SourceReader::FindSourceFile(const std::string&, const std::string& defaultExtension) {
  defaultExtension_ = defaultExtension;
  return {};
}
void SourceReader::PushSource(const std::string&) {}
void SourceReader::CloseAllSources() { stack_.clear(); }
void SourceReader::CloseCurrentSource() { if (!stack_.empty()) stack_.pop_back(); }
OperatorResult SourceReader::ReadOperatorHeader(OperatorBuffer& op) {
  op.name.clear();
  op.length = 0;
  op.text.clear();
  return OperatorResult::EndOfInput;
}
void SourceReader::SkipOperator(OperatorResult&, OperatorBuffer&) {}
std::string SourceReader::EvaluateWords(const OperatorBuffer&) { return {}; }
std::string SourceReader::GetTextParameter(OperatorResult, const OperatorBuffer&) { return {}; }
void SourceReader::ReportPosition() {}
void SourceReader::ReportNoSubOperators(const std::string&) {}

}  // namespace glymix
