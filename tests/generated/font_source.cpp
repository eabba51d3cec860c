/*
 * Collects fonts for generated tables and hands their data files out again. Load finds each name
 * with kpsewhich, has tftopl list it, and condenses the listing into a summary; Place later puts
 * one font into a run directory. The summaries, listings and TFM paths are parallel vectors, so a
 * font must enter all three or none. The listings stay in memory and the working directory is
 * removed, while TFM files are copied from where they were found.
 */
#include "font_source.h"

#include <cstdlib>
#include <stdexcept>

#include "font_file.h"
#include "tex_tools.h"

namespace fs = std::filesystem;

namespace glymix_gen {

using glymix_it::ToolResult;

const std::vector<std::string>& CandidateFonts() {
  static const std::vector<std::string> kFonts = {
      "cmr10",    "cmti10",   "cmbx10",   "cmsl10",   "cmmi10",   "cmsy10",  "cmex10",
      "cmtt10",   "cmss10",   "cmr7",     "cmr5",     "cmbxti10", "cmcsc10", "ecrm1000",
      "ecti1000", "ecbx1000", "ecsl1000", "ectt1000", "ecss1000", "eccc1000", "ecrm0700"};
  return kFonts;
}

namespace {

std::string Upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

FontSummary Summarise(const std::string& name, const glymix_it::FontFile& font) {
  FontSummary s;
  s.name = name;
  s.codingScheme = Upper(font.codingScheme);
  s.designSize = font.designSize;
  for (std::size_t c = 0; c < 256; ++c) {
    const glymix_it::CharInfo& info = font.chars[c];
    s.present[c] = info.present;
    s.wd[c] = info.wd;
    s.ht[c] = info.ht;
    s.dp[c] = info.dp;
    s.ic[c] = info.ic;
  }
  for (const auto& [pair, step] : glymix_it::EffectivePairs(font)) {
    (void)step;
    // Codes outside 0 to 255 cannot be used as a character index and are left out. Only the fact
    // that a pair has a step is kept, not the step.
    if (pair.first >= 0 && pair.first < 256 && pair.second >= 0 && pair.second < 256)
      s.partners[static_cast<std::size_t>(pair.first)].push_back(static_cast<std::uint8_t>(pair.second));
  }
  // True while the last instruction was not a Stop, that is, while the program before runs on into
  // the next label. Labels leave it unchanged, so after a kern both of two labels in a row are
  // marked; a label after a Stop is not.
  bool afterInstruction = false;
  for (const glymix_it::LigRecord& r : font.ligTable) {
    if (r.kind == glymix_it::LigRecord::Label && afterInstruction && r.code >= 0 && r.code < 256)
      s.tailLabel[static_cast<std::size_t>(r.code)] = true;
    if (r.kind != glymix_it::LigRecord::Label && r.kind != glymix_it::LigRecord::BoundaryLabel)
      afterInstruction = r.kind != glymix_it::LigRecord::Stop;
  }
  s.boundaryChar = font.boundaryChar;
  return s;
}

}  // namespace

// The comparison is exact: an unset variable, "TFM" in capitals or any other word gives Mixed.
FontSource::Kind FontSource::KindFromEnvironment() {
  const char* value = std::getenv("GLYMIX_GENERATED_FONTS");
  const std::string v = value != nullptr ? value : "";
  if (v == "tfm") return Kind::Tfm;
  if (v == "pl") return Kind::PropertyList;
  return Kind::Mixed;
}

// `error` must point to an empty string, since messages are appended. It can hold text although a
// source is returned, when some fonts failed and others loaded.
std::unique_ptr<FontSource> FontSource::Load(Kind kind, const std::vector<std::string>& names, std::string* error) {
  auto source = std::make_unique<FontSource>();
  source->kind_ = kind;
  const fs::path work = glymix_it::MakeTempDir("glymix-fonts");
  if (work.empty()) {
    *error = "cannot create a temporary directory";
    return nullptr;
  }
  for (const std::string& name : names) {
    const ToolResult found = glymix_it::RunTool(work, {"kpsewhich", name + ".tfm"});
    // A font that is not installed is passed over without a message.
    if (found.status != 0) continue;
    std::string path = found.out;
    while (!path.empty() && (path.back() == '\n' || path.back() == '\r')) path.pop_back();
    const ToolResult pl = glymix_it::RunTool(work, {"tftopl", path, name + ".pl"});
    const std::string text = glymix_it::ReadFileBytes(work / (name + ".pl"));
    if (pl.status != 0 || text.empty()) {
      *error += "tftopl " + name + ": " + pl.out + pl.err;
      continue;
    }
    try {
      // Reading may throw, so it comes before the two other vectors grow; a font that fails then
      // leaves no entry in any of them.
      source->summaries_.push_back(Summarise(name, glymix_it::ReadFontFile(text)));
    } catch (const std::exception& e) {
      *error += "cannot read " + name + ".pl: " + e.what() + "\n";
      continue;
    }
    source->plTexts_.push_back(text);
    source->tfmFiles_.push_back(path);
  }
  std::error_code ec;
  fs::remove_all(work, ec);
  if (source->summaries_.empty()) {
    if (error->empty()) *error = "kpsewhich finds none of the fonts";
    return nullptr;
  }
  return source;
}

bool FontSource::Place(const std::string& name, const fs::path& dir, Kind files,
                       std::string* error) const {
  for (std::size_t i = 0; i < summaries_.size(); ++i) {
    if (summaries_[i].name != name) continue;
    std::error_code ec;
    // Every kind but Tfm writes the property list, so the caller settles Mixed first through
    // FilesFor.
    if (files == Kind::Tfm) {
      fs::copy_file(tfmFiles_[i], dir / (name + ".tfm"), fs::copy_options::overwrite_existing, ec);
    } else {
      glymix_it::WriteFileBytes(dir / (name + ".pl"), plTexts_[i]);
      if (!fs::exists(dir / (name + ".pl"))) ec = std::make_error_code(std::errc::io_error);
    }
    if (ec) *error = "cannot write " + name + " into " + dir.string() + ": " + ec.message();
    return !ec;
  }
  *error = "no font " + name + " in the source";
  return false;
}

}  // namespace glymix_gen
