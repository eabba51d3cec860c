/*
 * Warns about each font the virtual font selects that lacks a TFM file or has no way to be drawn.
 * The check asks its questions through the BaseFontSearch interface; TexTreeFontSearch answers
 * them with file searches and, for map lines, with a set of names built from the map file at the
 * first question about it.
 */
#include "engine/base_font_check.h"

#include <set>

#include "base/number_format.h"
#include "base/text_format.h"
#include "platform/binary_file.h"
#include "platform/tex_file_search.h"

namespace glymix {
namespace {

// The map file that pdftex and dvipdfmx read, updmap's merge of every map
// file the TeX installation enables.
constexpr const char* kDriverMapFile = "pdftex.map";

}  // namespace

bool TexTreeFontSearch::HasTfm(const std::string& name) {
  return !FindTexFile(name + ".tfm", TexFileFormat::Tfm).empty();
}

bool TexTreeFontSearch::HasVf(const std::string& name) {
  return !FindTexFile(name + ".vf", TexFileFormat::VirtualFont).empty();
}

bool TexTreeFontSearch::HasMetafontSource(const std::string& name) {
  return !FindTexFile(name + ".mf", TexFileFormat::Metafont).empty();
}

void TexTreeFontSearch::ReadMap() {
  if (mapRead_) return;
  // Set before the search, so that a map file that is not found is not searched for again; the set
  // then stays empty and no name has a line.
  mapRead_ = true;
  mapFile_ = FindTexFile(kDriverMapFile, TexFileFormat::FontMap);
  if (mapFile_.empty()) return;
  ReadHostFile(mapFile_, mapText_);
  // The names are views into mapText_, which must not change from here on.
  const std::vector<std::string_view> names = FontMapNames(mapText_);
  mapNames_.reserve(names.size());
  mapNames_.insert(names.begin(), names.end());
}

std::string TexTreeFontSearch::MapFile() {
  ReadMap();
  return mapFile_;
}

bool TexTreeFontSearch::HasMapLine(const std::string& name) {
  ReadMap();
  return mapNames_.count(name) != 0;
}

void CheckBaseFontsFound(Reporter& report, const FontModel& model, BaseFontSearch& search) {
  std::set<std::string> checked;
  for (int n = 0; n <= kMaxFont; ++n) {
    const FontSlot& slot = model.slots[static_cast<std::size_t>(n)];
    if (!slot.defined || !slot.used) continue;
    const std::string name = SplitFileName(slot.fontName).name;
    // Slots that share a name are checked once, so a warning points at the first of them.
    if (name.empty() || !checked.insert(name).second) continue;
    const std::string font = "font D " + FormatInt(n) + " (" + name + ")";
    if (!search.HasTfm(name)) {
      report.Report(
          Message::Warning("TeX's file search does not find the TFM file of " + font + ":")
              .Then("pdftex, dvipdfmx and dvips need it to set the virtual font;")
              .Then("put " + name +
                    ".tfm into your TeX tree (TEXMFHOME) or where TEXFONTS points")
              .At(slot.at));
      // A font without a TFM file gets this warning alone; whether it can be drawn is not looked
      // into.
      continue;
    }
    // One way to draw the font is enough. The map comes last, so TexTreeFontSearch reads it only
    // once some font has neither a VF file nor a METAFONT source.
    if (search.HasVf(name) || search.HasMetafontSource(name) || search.HasMapLine(name)) continue;
    const std::string mapFile = search.MapFile();
    report.Report(
        Message::Warning("The drivers cannot draw " + font + ": it has")
            .Then(mapFile.empty() ? std::string("no map line (TeX's file search finds no ") +
                                        kDriverMapFile + ")"
                                  : std::string("no line in ") + mapFile)
            .Then("and no METAFONT source; add a line for " + name + " to a map file")
            .Then("and enable it (updmap-user --enable Map=FILE.map), or install its .mf files")
            .At(slot.at));
  }
}

}  // namespace glymix
