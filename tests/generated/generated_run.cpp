/*
 * Runs glymix on one generated table in a fresh directory, has vptovf translate the resulting VPL,
 * and compares the two. The checks run in a fixed order, and the first that fails gives the
 * verdict, so later ones can rely on what earlier ones established. Roundings are cut out of both
 * outputs as short texts and compared as sorted lists. For reporting, complaints are reduced to
 * classes without numbers, so that failures of one sort from different tables compare equal.
 */
#include "generated_run.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace fs = std::filesystem;

namespace glymix_gen {

using glymix_it::ToolResult;

bool GlymixSucceeded(const ToolResult& glymix) { return glymix.status == 0; }

std::vector<std::string> VptovfComplaints(const std::string& output) {
  std::vector<std::string> complaints;
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    if (line.empty()) continue;
    // Notes about rounding are no complaints; they are compared with glymix's own announcements
    // through VptovfRoundings. The size test keeps the start of the comparison, size - 7, within
    // the line.
    if (line.rfind("I had to round some ", 0) == 0 && line.size() > 7 &&
        line.compare(line.size() - 7, 7, " units.") == 0)
      continue;
    complaints.push_back(line);
  }
  return complaints;
}

namespace {

// "<kind> by <X>" out of every line of `text` that has `before` then
// "some <kind> by <X> units."
std::vector<std::string> Roundings(const std::string& text, const std::string& before) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    const std::size_t at = line.find(before + "some ");
    if (at == std::string::npos || line.size() < 7 || line.compare(line.size() - 7, 7, " units.") != 0)
      continue;
    const std::size_t from = at + before.size() + 5;
    out.push_back(line.substr(from, line.size() - 7 - from));
  }
  return out;
}

}  // namespace

std::vector<std::string> VptovfRoundings(const std::string& vptovfOutput) {
  return Roundings(vptovfOutput, "I had to round ");
}

std::vector<std::string> AnnouncedRoundings(const std::string& log) {
  return Roundings(log, "vptovf rounds ");
}

bool HasSanitizerReport(const std::string& err) {
  return err.find("Sanitizer") != std::string::npos || err.find("runtime error:") != std::string::npos;
}

std::string ComplaintClass(const std::string& complaint) {
  std::string text = complaint;
  const std::size_t line = text.find(" (line ");
  if (line != std::string::npos) text.erase(line);
  std::string out;
  bool inNumber = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // A point belongs to a number only between digits, so "12.5" is one "#" but a full stop after
    // "7" is kept.
    const bool part = std::isdigit(c) || (inNumber && c == '.' && i + 1 < text.size() &&
                                          std::isdigit(static_cast<unsigned char>(text[i + 1])));
    if (part) {
      if (!inNumber) out += '#';
      inNumber = true;
    } else {
      inNumber = false;
      out += text[i];
    }
  }
  return out;
}

const char* VerdictName(RunResult::Verdict verdict) {
  switch (verdict) {
    case RunResult::Verdict::Passed: return "passed";
    case RunResult::Verdict::GlymixGaveErrors: return "glymix reported errors";
    case RunResult::Verdict::SetupFailed: return "set-up failed";
    case RunResult::Verdict::Crashed: return "glymix crashed";
    case RunResult::Verdict::Hung: return "glymix hung";
    case RunResult::Verdict::SanitizerReport: return "sanitizer report";
    case RunResult::Verdict::NoVpl: return "no VPL after success";
    case RunResult::Verdict::VptovfComplained: return "vptovf complained";
    case RunResult::Verdict::VptovfFailed: return "vptovf failed";
    case RunResult::Verdict::StatusDisagrees: return "exit status and summary disagree";
    case RunResult::Verdict::VfDiffers: return "VF or TFM differs from vptovf's";
    case RunResult::Verdict::RoundingUnannounced: return "rounding not announced as vptovf does it";
  }
  return "?";
}

std::string RunResult::Class() const {
  std::string name = VerdictName(verdict);
  if (verdict == Verdict::VptovfComplained && !complaints.empty()) name += ": " + ComplaintClass(complaints.front());
  return name;
}

// Lines that begin with a blank or "(" get no class of their own. The classes keep the order of
// their first appearance, without repeats.
std::vector<std::string> RunResult::ComplaintClasses() const {
  std::vector<std::string> classes;
  for (const std::string& line : complaints) {
    if (line.empty() || line[0] == ' ' || line[0] == '(') continue;
    const std::string c = ComplaintClass(line);
    if (std::find(classes.begin(), classes.end(), c) == classes.end()) classes.push_back(c);
  }
  return classes;
}

namespace {

// The last `lines` lines of a text (all of it when it is shorter).
std::string Tail(const std::string& text, int lines) {
  // The final newline ends the last line and is not counted. For "a", "b" and "c" on three lines
  // and a count of 2, pos goes from the last newline back to the one after "b", then to the one
  // after "a", and "b" and "c" remain.
  std::size_t pos = text.size();
  if (pos > 0 && text[pos - 1] == '\n') --pos;
  for (int n = 0; n < lines; ++n) {
    // At 0 there is nothing before pos, and pos - 1 would wrap round and search the whole text
    // again.
    const std::size_t nl = pos == 0 ? std::string::npos : text.rfind('\n', pos - 1);
    if (nl == std::string::npos) return text;
    pos = nl;
  }
  return text.substr(pos + 1);
}

}  // namespace

std::string RunResult::Report() const {
  std::ostringstream out;
  out << "seed " << table.seed << ": " << VerdictName(verdict) << "\n";
  out << "replay: GLYMIX_GENERATED_SEED=" << table.seed
      << " GLYMIX_GENERATED_RUNS=1 GLYMIX_GENERATED_KEEP=1 tests/generated/glymix_generated_runs_test\n";
  if (!dir.empty()) out << "run directory: " << dir.string() << "\n";
  if (!setupError.empty()) out << "set-up: " << setupError << "\n";
  out << "----- " << kTableName << ".TBF\n" << table.text;
  out << "----- glymix exit status " << glymix.status << "; tail of its LOG:\n" << Tail(log, 20);
  if (!glymix.err.empty()) out << "----- glymix standard error:\n" << Tail(glymix.err, 40);
  // The vptovf output is printed only where vptovf itself gave the verdict.
  if (verdict == Verdict::VptovfComplained || verdict == Verdict::VptovfFailed) {
    out << "----- vptovf exit status " << vptovf.status << ":\n" << vptovf.out << vptovf.err;
  }
  return out.str();
}

RunResult RunGeneratedTable(const GeneratedTable& table, const FontSource& fonts, const RunOptions& options) {
  RunResult result;
  result.table = table;
  const fs::path dir = glymix_it::MakeTempDir("glymix-generated-" + std::to_string(table.seed));
  if (dir.empty()) {
    result.setupError = "cannot create a temporary directory";
    return result;
  }
  // Every return below goes through here, so the directory is either removed or its path handed on
  // in result.dir.
  auto finish = [&](RunResult::Verdict verdict) {
    result.verdict = verdict;
    const bool keep = options.keep == RunOptions::Keep::Always ||
                      (options.keep == RunOptions::Keep::Failures && result.Failed());
    if (keep) {
      result.dir = dir;
    } else {
      std::error_code ec;
      fs::remove_all(dir, ec);
    }
    return result;
  };
  for (const std::string& font : table.fonts)
    if (!fonts.Place(font, dir, fonts.FilesFor(table.seed), &result.setupError))
      return finish(RunResult::Verdict::SetupFailed);
  glymix_it::WriteFileBytes(dir / (std::string(kTableName) + ".TBF"), table.text);

  // `timeout` ends a glymix that hangs; it exits 124 then, and a killed
  // glymix still shows as a signal.
  result.glymix = glymix_it::RunTool(
      dir, {"timeout", "-k", "5", std::to_string(options.timeoutSeconds), options.glymix.string(), kTableName},
      {{"SOURCE_DATE_EPOCH", "1728291907"}});
  // Read before any verdict, because finish may delete the directory and Report still needs the
  // log.
  result.log = glymix_it::ReadFileBytes(dir / (std::string(kTableName) + ".LOG"));
  if (result.glymix.status == 124) return finish(RunResult::Verdict::Hung);
  // Comes before the test for a crash, so a run that a sanitizer ends by a signal is named after
  // the report and not just as crashed.
  if (HasSanitizerReport(result.glymix.err)) return finish(RunResult::Verdict::SanitizerReport);
  if (result.glymix.status >= 128) return finish(RunResult::Verdict::Crashed);
  const bool summary = result.glymix.out.find("There were errors in creating") != std::string::npos;
  const int status = result.glymix.status;
  // Status 0 must come without the error summary and status 1 with it; 2 may have either. The
  // statuses 125 to 127, by which `timeout` tells that it could not run the command, end up here
  // too.
  if ((status == 0 && summary) || (status == 1 && !summary) || status > 2)
    return finish(RunResult::Verdict::StatusDisagrees);
  const bool vpl = fs::exists(dir / kVplName);
  if (status == 0 && !vpl) return finish(RunResult::Verdict::NoVpl);
  // Without a VPL a nonzero status is consistent, and vptovf has nothing to read, so the
  // comparison ends here.
  if (!vpl) return finish(RunResult::Verdict::GlymixGaveErrors);

  // vptovf on every VPL: its files must be glymix's, whatever the status.
  result.vptovf = glymix_it::RunTool(dir, {"vptovf", kVplName, "OUT.VF", "OUT.TFM"});
  const std::string printed = result.vptovf.out + result.vptovf.err;
  // The two programs' files differ only in the case of their extensions, so this needs a file
  // system that tells OUT.vf from OUT.VF.
  const bool glymixWroteFiles = fs::exists(dir / "OUT.vf") && fs::exists(dir / "OUT.tfm");
  if (glymixWroteFiles &&
      (glymix_it::ReadFileBytes(dir / "OUT.vf") != glymix_it::ReadFileBytes(dir / "OUT.VF") ||
       glymix_it::ReadFileBytes(dir / "OUT.tfm") != glymix_it::ReadFileBytes(dir / "OUT.TFM")))
    return finish(RunResult::Verdict::VfDiffers);
  // Every rounding vptovf makes is announced with its amount, and no other.
  std::vector<std::string> made = VptovfRoundings(printed);
  std::vector<std::string> announced = AnnouncedRoundings(result.log);
  // The order of the roundings does not matter, but their number does: one made twice and
  // announced once leaves lists of different length.
  std::sort(made.begin(), made.end());
  std::sort(announced.begin(), announced.end());
  if (made != announced)
    return finish(RunResult::Verdict::RoundingUnannounced);
  // Stands after the comparisons, so that the files and roundings of a run with errors are checked
  // as well. Missing output files count as a failure only after success.
  if (!GlymixSucceeded(result.glymix)) return finish(RunResult::Verdict::GlymixGaveErrors);
  if (!glymixWroteFiles) return finish(RunResult::Verdict::NoVpl);

  // Filled only when all earlier checks have passed; for other verdicts the list stays empty.
  result.complaints = VptovfComplaints(printed);
  if (!result.complaints.empty()) return finish(RunResult::Verdict::VptovfComplained);
  std::error_code ec;
  // An empty OUT.TFM is a failure even when vptovf exits with 0. The size is asked for last, once
  // the file is known to exist.
  if (result.vptovf.status != 0 || !fs::exists(dir / "OUT.VF") || !fs::exists(dir / "OUT.TFM") ||
      fs::file_size(dir / "OUT.TFM", ec) == 0)
    return finish(RunResult::Verdict::VptovfFailed);
  return finish(RunResult::Verdict::Passed);
}

}  // namespace glymix_gen
