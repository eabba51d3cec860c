#include "maptable/tfm_font_loader.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "base/limits.h"
#include "base/number_format.h"
#include "base/text_format.h"
#include "fontformat/fix_word_text.h"
#include "fontformat/tfm_lig_program.h"
#include "fontformat/tfm_reader.h"
#include "maptable/header_reader.h"
#include "model/lig_program_check.h"
#include "platform/binary_file.h"

namespace glymix {
namespace {

// tfm::FixWordTextReal of every entry of a table: a font's characters and kerns
// share a few hundred values, so each is converted once.
std::vector<long double> RealsOf(const std::vector<tfm::FixWord>& table) {
  std::vector<long double> reals;
  reals.reserve(table.size());
  for (const tfm::FixWord w : table) reals.push_back(tfm::FixWordTextReal(w));
  return reals;
}

// Reads and checks the file; on failure the severe error is reported.
// `program` gets the map of its lig/kern program.
std::optional<tfm::Font> ReadTfmFile(Reporter& report, const std::string& path,
                                     tfm::LigProgramMap& program) {
  FileBytes bytes;
  const BinaryRead read = ReadBinaryFile(path, kMaxTfmFileBytes, bytes);
  std::string problem;
  if (read == BinaryRead::Failed) {
    report.Report(Message::Severe("Unable to open file : " + path).Bare());
    return std::nullopt;
  }
  if (read == BinaryRead::TooBig) {
    problem = "it has more than " + FormatInt(static_cast<int32_t>(kMaxTfmFileBytes)) +
              " bytes, far more than a TFM file holds";
  } else {
    try {
      tfm::Font font = tfm::ReadTfm(bytes, program);
      for (const std::string& note : font.notes) report.Info("Note : " + path + ": " + note);
      return font;
    } catch (const tfm::TfmError& e) {
      problem = e.what();
    }
  }
  report.Report(Message::Severe(path + " is not a valid TFM file: " + problem));
  return std::nullopt;
}

// The header text as the property-list reader takes it: trimmed.
std::string HeaderText(const std::string& text) { return Cut(TrimBlanks(text)); }

// The parameters as the FONTDIMEN reader takes tftopl's list of them
// (named or PARAMETER D k): store(k, value) for each the model holds, the
// warning for each beyond.
template <class Store>
void ReadParameters(Reporter& report, const tfm::Font& f, Store&& store) {
  for (std::size_t i = 0; i < f.params.size(); ++i) {
    const int k = static_cast<int>(i + 1);
    if (k <= kFontDimenCount) {
      store(k, tfm::FixWordTextReal(f.params[i]));
    } else {
      report.Report(ParameterIgnored(k).AtSource());
    }
  }
}

void WarnHeaderWords(Reporter& report, const tfm::Font& f) {
  for (std::size_t i = 0; i < f.extraHeader.size(); ++i)
    report.Report(Message::Warning("HEADER is ignored").AtSource());
}

TLig LigKindOf(uint8_t op) {
  switch (op) {
    case 1: return TLig::LigSlash;
    case 2: return TLig::SlashLig;
    case 3: return TLig::SlashLigSlash;
    case 5: return TLig::LigSlashGt;
    case 6: return TLig::SlashLigGt;
    case 7: return TLig::SlashLigSlashGt;
    case 11: return TLig::SlashLigSlashGtGt;
    default: return TLig::Lig;
  }
}

// The LIGTABLE records tftopl writes, as the LIGTABLE reader makes them.
LigList LigTableOf(Reporter& report, FontModel& model, const tfm::Font& f,
                   const tfm::LigProgramMap& map) {
  LigList list;
  if (f.ligKern.empty()) return list;  // no LIGTABLE at all
  const std::vector<long double> kerns = RealsOf(f.kerns);
  // A program of pointer steps only is an empty LIGTABLE list.
  if (std::all_of(map.use.begin(), map.use.end(),
                  [](tfm::StepUse u) { return u == tfm::StepUse::PassThrough; }))
    report.Report(Message::Warning("LIGTABLE without list parameters").AtSource());
  tfm::ListLigProgram(f, map, [&](const tfm::ListedStep& s) {
    // Made in its place in the pool (a record on the stack copied there
    // costs as much as the rest, its long double above all).
    LigRecord& rec = *model.ligPool.New();
    switch (s.kind) {
      case tfm::ListedStep::Label:
        rec.kind = TLig::Label;
        rec.char1 = s.code;
        break;
      case tfm::ListedStep::BoundaryLabel: rec.kind = TLig::LabelBoundary; break;
      case tfm::ListedStep::Kern:
        rec.kind = TLig::Krn;
        rec.char1 = s.code;
        // A kern beyond the table is listed as 0 (its real of 0 is 0).
        rec.kern = s.kernIndex < kerns.size() ? kerns[s.kernIndex] : 0.0L;
        break;
      case tfm::ListedStep::Lig:
        rec.kind = LigKindOf(s.op);
        rec.char1 = s.code;
        rec.char2 = s.inserted;
        break;
      case tfm::ListedStep::Skip:
        rec.kind = TLig::Skip;
        rec.char1 = s.code;
        break;
      case tfm::ListedStep::Stop: rec.kind = TLig::Stop; break;
    }
    list.PushBack(&rec);
  });
  return list;
}

void LoadCharacters(const tfm::Font& f, FontCharTable& chars) {
  const std::vector<long double> widths = RealsOf(f.widths);
  const std::vector<long double> heights = RealsOf(f.heights);
  const std::vector<long double> depths = RealsOf(f.depths);
  const std::vector<long double> italics = RealsOf(f.italics);
  for (int c = f.bc; c <= f.ec; ++c) {
    if (!f.Exists(c)) continue;
    const tfm::CharInfo& info = f.Info(c);
    FontChar& e = chars[static_cast<std::size_t>(c)];
    e.present = true;
    // The reader checked every index against its table.
    e.charWd = widths[info.widthIndex];
    if (info.heightIndex > 0) e.charHt = heights[info.heightIndex];
    if (info.depthIndex > 0) e.charDp = depths[info.depthIndex];
    if (info.italicIndex > 0) e.charIc = italics[info.italicIndex];
    if (info.tag == tfm::Tag::List) {
      e.nextLarger = info.remainder;
      e.largerKind = LargerKind::NextLarger;
    } else if (info.tag == tfm::Tag::Ext) {
      // tftopl writes the pieces that are there, and REP always.
      const tfm::ExtensibleRecipe& r = f.recipes[info.remainder];
      if (r.top != 0) e.varTop = r.top;
      if (r.mid != 0) e.varMid = r.mid;
      if (r.bot != 0) e.varBot = r.bot;
      e.varRep = r.rep;
      e.largerKind = LargerKind::VarCharRep;
    }
  }
}

}  // namespace

void LoadTfmFontData(Script& script, FontModel& model, const std::string& path, WorkFont& font) {
  Reporter& report = script.report;
  tfm::LigProgramMap program;
  const std::optional<tfm::Font> read = ReadTfmFile(report, path, program);
  if (!read) return;
  const tfm::Font& f = *read;
  HeaderData& w = font.header.data;
  // In the order of tftopl's property list, so that the warnings are too.
  if (f.family) w.family = HeaderText(*f.family);
  if (f.face) w.face = *f.face;
  WarnHeaderWords(report, f);
  if (f.codingScheme) w.codingScheme = HeaderText(*f.codingScheme);
  w.designSize = tfm::FixWordTextReal(f.designSize);
  w.checksum = f.checksum;
  if (f.sevenBitSafe) report.Report(Message::Warning("SEVENBITSAFEFLAG is ignored").AtSource());
  ReadParameters(report, f, [&](int k, long double v) { font.header.fontDimen[k] = v; });
  if (f.boundaryChar) font.boundaryChar = *f.boundaryChar;
  LigList list = LigTableOf(report, model, f, program);
  // The file's programs are the font's whole LIGTABLE when there was none
  // before (the font's data is this file).
  const bool whole = font.ligList.empty() &&
                     std::none_of(font.labels.begin(), font.labels.end(), [](bool l) { return l; });
  if (!list.empty()) {
    CheckLigPrograms(report, model.settings, list, font.labels);
    font.ligList.Append(list);
  }
  font.ligProgramsChecked = whole;
  LoadCharacters(f, font.chars);
}

void LoadTfmHeaderData(Script& script, FontModel& model, const std::string& path,
                       HeaderTriple& header) {
  Reporter& report = script.report;
  tfm::LigProgramMap program;  // not needed for the header
  const std::optional<tfm::Font> read = ReadTfmFile(report, path, program);
  if (!read) return;
  const tfm::Font& f = *read;
  RunSettings& s = model.settings;
  const HeaderGiven& v = s.header.given;  // what the MAP TABLE's HEADER set
  HeaderData& w = header.data;
  HeaderGiven& g = header.given;
  if (f.family && !v.family) {
    w.family = HeaderText(*f.family);
    g.family = true;
  }
  if (f.face && !v.face) {
    w.face = *f.face;
    g.face = true;
  }
  WarnHeaderWords(report, f);
  if (f.codingScheme && !v.codingScheme) {
    w.codingScheme = HeaderText(*f.codingScheme);
    g.codingScheme = true;
  }
  // A TFM's design size is at least 1 point; the source's own units are
  // kept, as for a property list.
  w.designSize = tfm::FixWordTextReal(f.designSize);
  g.designSize = true;
  if (f.sevenBitSafe) report.Report(Message::Warning("SEVENBITSAFEFLAG is ignored").AtSource());
  if (!f.params.empty()) {
    ReadParameters(report, f, [&](int k, long double value) {
      if (v.fontDimen[k]) return;
      header.fontDimen[k] = value;
      g.fontDimen[k] = true;
    });
    s.fontDimenGiven = true;
  }
}

}  // namespace glymix
