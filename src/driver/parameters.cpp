#include "driver/parameters.h"

#include <filesystem>
#include <utility>

#include "driver/run_context.h"
#include "base/text_format.h"
#include "platform/host_path.h"
#include "platform/text_file.h"
#include "script/macro_language.h"

namespace glymix {
namespace {


bool IsOptionPrefix(char c) { return c == '/' || c == '-' || c == '+' || c == '!'; }

// A token that begins with "/" is an option only when no further "/"
// stands before its first ":" or "=": "/L:A.LOG", "/l=/tmp/a.log" and
// "/U:a;b" are options, "/home/me/romital" is a file.
bool IsOption(const std::string& token) {
  if (!IsOptionPrefix(token[0])) return false;
  if (token[0] != '/') return true;
  const std::size_t end = token.find_first_of(":=");
  return token.find('/', 1) >= end;
}
bool IsCommentStart(char c) { return c == '%' || c == '*' || c == ';'; }

struct Parameter {
  char option = ' ';  // a blank for a plain parameter
  std::string value;
};

// The environment variable, the command line and the "@" parameter files
// as one stream of parameters.
class ParamSource {
 public:
  ParamSource(RunContext& ctx, const std::vector<std::string>& args) : ctx_(ctx), args_(args) {}

  bool MoreParameters() {
    Build();
    return !files_.empty() || !IsEmptyOrBlank(command_);
  }

  Parameter NextParameter() {
    Build();
    for (;;) {
      std::string token;
      if (!files_.empty()) {
        std::string line;
        if (!files_.back().ReadLine(line, kMaxText)) {
          files_.back().Close();
          files_.pop_back();
          paths_.pop_back();
          continue;
        }
        // The first word of the line; the rest of it is ignored.
        token = Cut(line);
        const std::size_t start = token.find_first_not_of(' ');
        token = start == std::string::npos ? std::string() : token.substr(start);
        const std::size_t blank = token.find(' ');
        if (blank != std::string::npos) token.resize(blank);
        if (token.empty() || IsCommentStart(token[0])) continue;
      } else {
        token = NextWord(command_);
        if (IsEmptyOrBlank(token)) return {};
      }

      if (token[0] == '@') {
        OpenParameterFile(token);
        continue;
      }
      if (IsOption(token)) {
        if (token.size() == 1) {
          ctx_.report.Report(Message::Error("parameter absent (" + token + ")").Tight());
          continue;
        }
        Parameter p;
        p.option = token[1];
        const bool separator = token.size() > 2 && (token[2] == ':' || token[2] == '=');
        p.value = token.substr(separator ? 3 : 2);
        return p;
      }
      Parameter p;
      p.value = token;
      return p;
    }
  }

 private:
  void Build() {
    if (built_) return;
    built_ = true;
    command_ = ctx_.env.glymixVariable.value_or("");
    for (const std::string& arg : args_) command_ += " " + arg;
    command_ = Cut(command_);
  }

  // Whether the file is one of the open parameter files.
  bool IsOpen(const std::string& name) const {
    const std::string host = ResolveInputPath(name);
    if (host.empty()) return false;
    std::error_code ec;
    for (const std::string& open : paths_)
      if (std::filesystem::equivalent(host, open, ec)) return true;
    return false;
  }

  void OpenParameterFile(const std::string& token) {
    const std::string name = token.substr(1);
    // Once the nesting limit was met, a file that is open already is not
    // opened again: a file that names itself on many lines would
    // otherwise be read down to the limit from every one of them.
    if (files_.size() >= kMaxParameterFiles || (nestingLimitMet_ && IsOpen(name))) {
      nestingLimitMet_ = true;
      ctx_.report.Report(
          Message::Error("\"@file\" (" + token + ") is nested too deeply").Tight());
      return;
    }
    if (token.size() == 1) {
      ctx_.report.Report(Message::Warning("\"@file\" without file name").Tight());
      return;
    }
    TextInputFile file;
    if (!file.Open(name)) {
      ctx_.report.Report(Message::Error("File (@" + name + ") does not exist").Tight());
      return;
    }
    files_.push_back(std::move(file));
    paths_.push_back(ResolveInputPath(name));
    ctx_.inputs.Add("parameter file", name);
  }

  RunContext& ctx_;
  const std::vector<std::string>& args_;
  bool built_ = false;
  std::string command_;
  std::vector<TextInputFile> files_;
  std::vector<std::string> paths_;  // the host paths of files_
  bool nestingLimitMet_ = false;
};

void OpenLogFile(RunContext& ctx, const std::string& value) {
  if (ctx.state.logOpen) {
    ctx.report.Report(Message::Warning("LOG file is already opened").Tight());
    return;
  }
  const std::string fileName = OutputFileName(value, ctx.defaultOutputDir, ".LOG");
  // On failure the first message of the run opens the LOG under its
  // default name; the LOG is not where it was asked for, which is an error.
  if (!ctx.log.OpenNamed(fileName)) {
    Message message = Message::Error("file (" + fileName + ") cannot be opened").Tight();
    // Why, as the system says it.
    if (const std::string reason = ctx.files.FailureReason(); !reason.empty()) message.Then(reason);
    ctx.report.Report(message);
  }
}

void AddDefaultDirs(RunContext& ctx, const std::string& value) {
  if (IsEmptyOrBlank(value)) {
    ctx.report.Report(Message::Warning("Empty parameter /U ").Bare());
    return;
  }
  std::size_t start = 0;
  for (;;) {
    const std::size_t semicolon = value.find(';', start);
    const std::string piece = value.substr(start, semicolon == std::string::npos
                                                      ? std::string::npos
                                                      : semicolon - start);
    if (ctx.defaultDirs.size() >= kMaxDefaultDirs) {
      ctx.report.Report(Message::Warning("Number of default directories is too large").Bare());
      return;
    }
    ctx.defaultDirs.push_back(Cut(piece));
    if (semicolon == std::string::npos) return;
    start = semicolon + 1;
  }
}

// /V and /P ask for a further output file, as OUTPUT (VF) and (PROOF) do;
// they take no value.
void RequestOutput(RunContext& ctx, char option, const std::string& value, bool& request) {
  request = true;
  if (!IsEmptyOrBlank(value))
    ctx.report.Report(Message::Warning(std::string("Option /") + option +
                                       " takes no value; \"" + value + "\" is ignored")
                          .Bare());
}

// /I (--install) puts the font into the user's TeX tree; it writes the VF
// and TFM files as /V does.
void RequestInstall(RunContext& ctx, const char* option, const std::string& value) {
  ctx.install = true;
  ctx.model.settings.writeVf = true;
  if (!IsEmptyOrBlank(value))
    ctx.report.Report(Message::Warning(std::string("Option ") + option + " takes no value; \"" +
                                       value + "\" is ignored")
                          .Bare());
}

void SetMapTableName(RunContext& ctx, const std::string& value) {
  if (IsEmptyOrBlank(value)) return;
  if (!IsEmptyOrBlank(ctx.mapTableName)) {
    ctx.report.Report(
        Message::Warning("There are two input files : " + ctx.mapTableName + "," + value).Bare());
    return;
  }
  ctx.mapTableName = value;
}

}  // namespace

void ProcessParameters(RunContext& ctx, const std::vector<std::string>& args) {
  ParamSource source(ctx, args);
  while (source.MoreParameters()) {
    const Parameter p = source.NextParameter();
    switch (p.option) {
      case ' ':
        if (p.value.find('=') != std::string::npos) DefineCommandLineVariable(ctx.script, p.value);
        else SetMapTableName(ctx, p.value);
        break;
      case 'L': case 'l': OpenLogFile(ctx, p.value); break;
      case 'O': case 'o': ctx.defaultOutputDir = Cut(p.value); break;
      case 'U': case 'u': AddDefaultDirs(ctx, p.value); break;
      case 'V': case 'v': RequestOutput(ctx, 'V', p.value, ctx.model.settings.writeVf); break;
      case 'P': case 'p': RequestOutput(ctx, 'P', p.value, ctx.model.settings.writeProof); break;
      case 'Q':
      case 'q': RequestOutput(ctx, 'Q', p.value, ctx.quiet); break;
      case 'I': case 'i': RequestInstall(ctx, "/I", p.value); break;
      case '-':
        if (p.value == "quiet") {
          ctx.quiet = true;
          break;
        }
        if (p.value == "install") {
          RequestInstall(ctx, "--install", "");
          break;
        }
        [[fallthrough]];
      default:
        ctx.report.Report(Message::Warning(std::string("Unknown option /") + p.option).Bare());
        break;
    }
  }
}

}  // namespace glymix
