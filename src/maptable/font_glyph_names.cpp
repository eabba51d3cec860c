/*
 * Looks up glyph names in files of the TeX tree and stores them in the model, for the virtual font
 * in its settings and for a component font in its slot. Each source yields an optional result, and
 * an empty one sends the search on to the next source. LoadTreeGlyphNames tries the sources that
 * need only the font's name and marks the slot as searched. LoadFontGlyphNames runs it if that has
 * not happened yet, then falls back on the coding scheme, which is known only once the font's data
 * is loaded. ReadEncodingFile serves all the paths that end in an encoding file.
 */
#include "maptable/font_glyph_names.h"

#include <vector>

#include "base/limits.h"
#include "base/number_format.h"
#include "encoding/afm_glyph_names.h"
#include "encoding/encoding_vector.h"
#include "encoding/font_map_file.h"
#include "encoding/vf_char_sources.h"
#include "model/vocabulary.h"
#include "platform/binary_file.h"
#include "platform/tex_file_search.h"

namespace glymix {
namespace {

constexpr const char* kFontMapFile = "pdftex.map";

// The text of a file of the TeX tree, noted as read; none when it cannot
// be read (reported).
std::optional<std::string> ReadTreeFile(Script& script, const std::string& path,
                                        const std::string& what) {
  std::vector<uint8_t> bytes;
  const BinaryRead read = ReadBinaryFile(path, kMaxTexTreeFileBytes, bytes);
  if (read != BinaryRead::Ok) {
    script.report.Report(Message::Error("Unable to read the " + what + " " + path +
                                        (read == BinaryRead::TooBig ? " (too big)" : "")));
    return std::nullopt;
  }
  // Noted only after a successful read, so a file that failed is not listed among the run's
  // inputs.
  script.inputs.Add(what, path);
  return std::string(bytes.begin(), bytes.end());
}

// "font D 1 (ptmr8r)".
std::string FontLabel(const FontModel& model, uint8_t f, const char* font = "font") {
  return std::string(font) + " D " + FormatInt(f) + " (" + model.slots[f].fontName + ")";
}

// The phrases for a map line and a coding scheme are left open at the end, because ReportNames
// appends the map file's path or the scheme's name to them.
std::string SourceText(GlyphNameSource source) {
  switch (source) {
    case GlyphNameSource::Encoding: return "its ENCODING";
    case GlyphNameSource::FontMap: return "the encoding of its line in";
    case GlyphNameSource::VirtualFont: return "its base fonts' encodings, their lines in";
    case GlyphNameSource::Afm: return "its AFM file";
    case GlyphNameSource::CodingScheme: return "the known encoding of its CODINGSCHEME";
  }
  return "";
}

// The lines of the TeX tree's map file; none when there is none.
std::vector<FontMapLine> MapFileLines(Script& script, std::string& mapPath) {
  // The path is handed back even if the read below fails. A missing map file gives no message, an
  // unreadable one does; both give an empty list, so a font then counts as having no line.
  mapPath = FindTexFile(kFontMapFile, TexFileFormat::FontMap);
  if (mapPath.empty()) return {};
  const std::optional<std::string> text = ReadTreeFile(script, mapPath, "font map file");
  return text ? ParseFontMap(*text) : std::vector<FontMapLine>{};
}

// Empty both for a font without a line and for a line that names no encoding. A caller that must
// tell the two apart asks FindFontMapLine itself.
std::string MapLineEncoding(const std::vector<FontMapLine>& lines, const std::string& fontName) {
  const FontMapLine* line = FindFontMapLine(lines, fontName);
  return line ? line->encodingFile : std::string();
}

// A virtual font's codes named by its base fonts' encodings (their lines
// in the map file), where a code's packet sets one glyph of a base font.
std::optional<GlyphNames> BaseFontNames(Script& script, const std::string& fontName,
                                           const std::vector<FontMapLine>& lines) {
  const std::string path = FindTexFile(fontName + ".vf", TexFileFormat::VirtualFont);
  if (path.empty()) return std::nullopt;
  std::vector<uint8_t> bytes;
  // A virtual font that cannot be read or parsed is passed over without a message, and the caller
  // goes on to the AFM file.
  if (ReadBinaryFile(path, kMaxTexTreeFileBytes, bytes) != BinaryRead::Ok) return std::nullopt;
  script.inputs.Add("virtual font", path);
  const VfCharSources vf = ParseVfCharSources(bytes);
  if (!vf.valid) return std::nullopt;
  // Runs parallel to vf.fonts, since from.font indexes both. A base without a usable encoding
  // therefore still gets an empty entry; leaving it out would shift the later bases onto wrong
  // names.
  std::vector<std::optional<GlyphNames>> bases;
  for (const std::string& base : vf.fonts) {
    const std::string enc = MapLineEncoding(lines, base);
    bases.push_back(enc.empty() ? std::nullopt
                                : ReadEncodingFile(script, enc, GlyphNameSource::FontMap));
  }
  GlyphNames names;
  names.file = path;
  names.source = GlyphNameSource::VirtualFont;
  int named = 0;
  for (int c = 0; c < 256; ++c) {
    const VfCharSource& from = vf.chars[static_cast<std::size_t>(c)];
    // A negative font marks a code that has no single base glyph to take a name from.
    if (from.font < 0 || !bases[static_cast<std::size_t>(from.font)]) continue;
    const GlyphNames& base = *bases[static_cast<std::size_t>(from.font)];
    if (!base.Has(from.character)) continue;
    // If code 65 sets character 97 of base font 1, and that font's encoding calls 97 "a", then
    // code 65 of the virtual font is named "a".
    names.names[static_cast<std::size_t>(c)] = base.names[from.character];
    ++named;
  }
  // A result without a single name counts as none, so that the AFM file still gets its turn.
  if (named == 0) return std::nullopt;
  return names;
}

std::optional<GlyphNames> AfmNames(Script& script, const std::string& fontName) {
  const std::string path = FindTexFile(fontName + ".afm", TexFileFormat::Afm);
  if (path.empty()) return std::nullopt;
  const std::optional<std::string> text = ReadTreeFile(script, path, "AFM file");
  if (!text) return std::nullopt;
  AfmGlyphNames afm = ParseAfmGlyphNames(*text);
  // An AFM file that names no code counts as no source, which leaves the coding scheme to be
  // tried.
  if (afm.named == 0) return std::nullopt;
  GlyphNames names;
  names.file = path;
  names.source = GlyphNameSource::Afm;
  names.names = std::move(afm.glyphs);
  return names;
}

}  // namespace

std::optional<GlyphNames> ReadEncodingFile(Script& script, const std::string& name,
                                           GlyphNameSource source) {
  const std::string path = FindTexFile(name, TexFileFormat::Encoding);
  if (path.empty()) {
    // Failures are reported here, so callers need only handle the empty result.
    script.report.Report(Message::Error("Encoding file " + name + " is not found"));
    return std::nullopt;
  }
  const std::optional<std::string> text = ReadTreeFile(script, path, "encoding file");
  if (!text) return std::nullopt;
  EncodingParse parsed = ParseEncodingVector(*text);
  // A file that does not parse has no vector; the parser's own explanation becomes the second line
  // of the message.
  if (!parsed.vector) {
    script.report.Report(
        Message::Error("Encoding file " + path + " is not used:").Then(parsed.error));
    return std::nullopt;
  }
  GlyphNames names;
  names.file = path;
  names.source = source;
  names.names = std::move(parsed.vector->glyphs);
  names.encodingName = std::move(parsed.vector->name);
  return names;
}

void LoadOutputEncoding(Script& script, FontModel& model, const std::string& name) {
  RunSettings& s = model.settings;
  if (!s.outputEncoding.empty())
    script.report.Report(Message::Warning("OUTPUT/ENCODING is redefined").AtSource());
  s.outputEncoding = name;
  // The old names go before the new file is read. If that read fails, no names remain, and later
  // codes are not looked up in the encoding that was replaced.
  model.settings.outputNames.reset();
  std::optional<GlyphNames> names = ReadEncodingFile(script, name, GlyphNameSource::Encoding);
  if (!names) {
    // ReadEncodingFile has already reported the error itself, so only the position is added.
    script.report.ReportPosition();
    return;
  }
  script.report.Info("Glyph names of the virtual font: " + names->file);
  model.settings.outputNames = std::move(names);
}

// The places searched for pending names, and the font each belongs to, must match those that the
// Resolver in glyph_name_codes.cpp visits. A place missing here could leave a font's names
// unloaded when its codes are resolved.
bool NeedsGlyphNames(const FontModel& model, uint8_t f) {
  const FontSlot& slot = model.slots[f];
  if (!slot.encoding.empty() || slot.autoMap == AutoMapMode::ByName || model.settings.compose)
    return true;
  for (int c = 0; c < 256; ++c) {
    const VirtualChar& e = model.chars[static_cast<std::size_t>(c)];
    if (model.mapCharNames[static_cast<std::size_t>(c)].pending && e.map.font == f) return true;
    if (model.tfmCharNames[static_cast<std::size_t>(c)].pending && e.tfm.font == f) return true;
    // An accent without a font of its own belongs to the font of the code's SETCHAR.
    for (const AccentSpec& a : e.composite.accents)
      if (a.glyph.pending && (a.fontGiven ? a.font : e.map.font) == f) return true;
    // The font in force within the DVI list. -1 equals no font number, so a SETCHAR before the
    // first font selection is a use of no font.
    int font = -1;
    for (const DviNode& n : e.dviList) {
      if (n.kind == DviKind::SelectFont) font = n.font;
      if (n.kind == DviKind::SetChar && n.glyph.pending && font == f) return true;
    }
  }
  for (const DiscardEntry& d : model.settings.discardList)
    if (d.glyph.pending && d.font == f) return true;
  return false;
}

namespace {

// The slot must hold names already; they are dereferenced without a test.
void ReportNames(Script& script, const FontModel& model, uint8_t f, const std::string& where) {
  const GlyphNames& names = *model.slots[f].glyphNames;
  script.report.Info("Glyph names of " + FontLabel(model, f) + ": " + names.file);
  script.report.Report(Message::Info("  (" + SourceText(names.source) + where + ")"));
}

}  // namespace

void LoadTreeGlyphNames(Script& script, FontModel& model, uint8_t f) {
  const FontSlot& slot = model.slots[f];
  std::optional<GlyphNames>& names = model.slots[f].glyphNames;
  names.reset();
  // Set whether or not names are found, so that LoadFontGlyphNames does not repeat the search and
  // its error messages.
  model.slots[f].glyphNamesSought = true;
  std::string where;
  // An ENCODING given in the table excludes the other sources: if its file fails, the font stays
  // without names.
  if (!slot.encoding.empty()) {
    names = ReadEncodingFile(script, slot.encoding, GlyphNameSource::Encoding);
  } else {
    std::string mapPath;
    const std::vector<FontMapLine> lines = MapFileLines(script, mapPath);
    const std::string mapEncoding = MapLineEncoding(lines, slot.fontName);
    if (!mapEncoding.empty()) {
      names = ReadEncodingFile(script, mapEncoding, GlyphNameSource::FontMap);
      where = " " + mapPath;
    }
    // The virtual font is tried only for a font with no map line at all. A font whose line names
    // no encoding, or one that fails to load, goes straight to the AFM file.
    if (!names && !FindFontMapLine(lines, slot.fontName)) {
      names = BaseFontNames(script, slot.fontName, lines);
      where = " " + mapPath;
    }
    if (!names) names = AfmNames(script, slot.fontName);
  }
  if (names) ReportNames(script, model, f, where);
}

void LoadFontGlyphNames(Script& script, FontModel& model, uint8_t f,
                        const std::string& codingScheme) {
  if (!model.slots[f].glyphNamesSought) LoadTreeGlyphNames(script, model, f);
  std::optional<GlyphNames>& names = model.slots[f].glyphNames;
  if (names) return;
  // The coding scheme is a guess that must not stand in for an ENCODING that was given but failed.
  if (model.slots[f].encoding.empty()) {
    if (const char* known = KnownEncodingOf(codingScheme)) {
      names = ReadEncodingFile(script, known, GlyphNameSource::CodingScheme);
      if (names) ReportNames(script, model, f, " " + codingScheme);
    }
  }
  if (!names) script.report.Info(FontLabel(model, f, "Font") + " has no glyph names");
}

GlyphList ReadGlyphLists(Script& script) {
  GlyphList list;
  for (const char* name : {"glyphlist.txt", "texglyphlist.txt"}) {
    std::string path = FindTexFile(name, TexFileFormat::FontMap);
    if (path.empty()) path = FindTexFile(name, TexFileFormat::Scripts);
    if (path.empty()) {
      script.report.Report(Message::Error(std::string("The glyph list ") + name +
                                          " is not found"));
      // One missing list does not stop the other from being read.
      continue;
    }
    if (const std::optional<std::string> text = ReadTreeFile(script, path, "glyph list"))
      list.AddList(*text);
  }
  return list;
}

}  // namespace glymix
