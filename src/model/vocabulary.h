#pragma once
// The keywords of the MAP TABLE and of the property lists, one table per
// vocabulary, shared by the readers that take them and the writers that
// write them: FONTDIMEN parameter names, the MAPFONT and OPTIONS switches,
// INCLUDECHAR levels, automatic mapping modes, AUTOTFM rules, the OUTPUT
// forms and requests and the LIG operator names.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "base/limits.h"
#include "base/number_format.h"
#include "model/composite.h"
#include "model/dvi_node.h"
#include "model/font_slot.h"
#include "model/lig_list.h"

namespace glymix {

// --- FONTDIMEN ---------------------------------------------------------
// Parameters 1..22 have a name (NUM1 for 8 ...) and, for 8..13, the name
// of a math extension font's parameter in the same slot
// (DEFAULTRULETHICKNESS, BIGOPSPACING1..5). Readers take either.
const char* FontDimenName(int k);
// The name a VPL is written with: the math extension name where there is
// one, else the parameter's name.
const char* FontDimenVplName(int k);
// The index of a name (upper case), 0 for an unknown one.
int FontDimenIndex(std::string_view upperName);
// The order of the parameters in a written FONTDIMEN list: SUBDROP (19)
// comes before SUPDROP (18).
extern const std::array<int, kFontDimenCount> kFontDimenWriteOrder;

// --- Switches: an option with a keyword for on and one for off ---------
struct Switch {
  const char* on;
  const char* off;
  const char* Name(bool value) const { return value ? on : off; }
  // true or false for one of the two keywords, nothing for another.
  std::optional<bool> Read(std::string_view name) const {
    if (name == on) return true;
    if (name == off) return false;
    return std::nullopt;
  }
};
inline constexpr Switch kPhantomSwitch{"PHANTOM", "NOPHANTOM"};
inline constexpr Switch kLigTableSwitch{"LIGTABLE", "NOLIGTABLE"};
inline constexpr Switch kNewDiscardSwitch{"NEWDISCARD", "NONEWDISCARD"};
inline constexpr Switch kScreenSwitch{"SCREEN", "NOSCREEN"};
inline constexpr Switch kAutoTfmWidthSwitch{"AUTOTFMWIDTH", "NOAUTOTFMWIDTH"};
inline constexpr Switch kTraceSwitch{"TRACE", "NOTRACE"};
inline constexpr Switch kNextCharSwitch{"NEXTCHAR", "NONEXTCHAR"};

// --- MAPFONT -------------------------------------------------------------
// The MAPFONT operator and its keywords that take a value, for the reader
// and the saved table; the reader also takes the short forms FONT and
// NAME. Its switches and modes (shared with OPTIONS) are above and below.
struct MapFontVocabulary {
  const char* mapFont = "MAPFONT";
  const char* mapFontShort = "FONT";
  const char* fontName = "FONTNAME";
  const char* fontNameShort = "NAME";
  const char* tfmInput = "TFMINPUT";
  const char* fontArea = "FONTAREA";
  const char* fontAt = "FONTAT";
  const char* checksum = "CHECKSUM";
  const char* includeChar = "INCLUDECHAR";  // also of OPTIONS
  const char* encoding = "ENCODING";        // also of OUTPUT: the .enc file of the codes' names
};
inline constexpr MapFontVocabulary kMapFontWords{};

// --- Enumerated keywords -------------------------------------------------
// Each pair gives the keyword of a value and the value of a keyword; a
// value without a keyword (AutoMapMode::None) has the empty name.
const char* IncludeCharName(IncludeCharMode mode);
std::optional<IncludeCharMode> IncludeCharFromName(std::string_view name);
const char* AutoMapName(AutoMapMode mode);
std::optional<AutoMapMode> AutoMapFromName(std::string_view name);
const char* AutoTfmName(AutoTfmMode mode);
std::optional<AutoTfmMode> AutoTfmFromName(std::string_view name);
const char* OutputCharFormName(OutputCharForm form);
std::optional<OutputCharForm> OutputCharFormFromName(std::string_view name);
// --- Glyph names ----------------------------------------------------------
// ENCODING (in MAPFONT's words) names an .enc file in OUTPUT and MAPFONT;
// COMPOSE in OUTPUT builds what no font fills of letter and accents.
inline constexpr const char* kComposeRequest = "COMPOSE";
// The encoding file a font's CODINGSCHEME is known to stand for (the
// scheme in any case), or null.
const char* KnownEncodingOf(std::string_view codingScheme);
// The CODINGSCHEME of a known encoding file ("ec.enc", the extension may be
// left out), or null.
const char* KnownCodingSchemeOf(std::string_view encodingFile);

// DECIMAL, OCTAL, HEXADECIMAL; the readers also take DEC, OCT and HEX.
const char* OutputNumberFormName(OutputNumberForm form);
std::optional<OutputNumberForm> OutputNumberFormFromName(std::string_view name);

// --- OUTPUT requests: further files written beside the VPL --------------
inline constexpr const char* kVfRequest = "VF";        // the VF and TFM files
inline constexpr const char* kProofRequest = "PROOF";  // the proof sheet
inline constexpr const char* kFdRequest = "FD";        // the LaTeX .fd file

// --- OUTPUT (FD ...): the LaTeX names of the font's shape ---------------
enum class FdField : uint8_t { Encoding, Family, Series, Shape };
const char* FdFieldName(FdField field);
std::optional<FdField> FdFieldFromName(std::string_view name);
// The defaults of an FD without ENCODING, SERIES or SHAPE.
inline constexpr const char* kFdDefaultEncoding = "OT1";
inline constexpr const char* kFdDefaultSeries = "m";
inline constexpr const char* kFdDefaultShape = "n";
// The LaTeX encoding that a virtual font's ENCODING file stands for
// ("ec.enc", or "ec", is T1), from a small table of the encoding files
// TeX Live has; null for a file it does not know.
const char* FdEncodingOfEncodingFile(std::string_view encodingFile);

// --- LIGTABLE ------------------------------------------------------------
// The property-list name of a record kind ("KRN", "LIG", "/LIG>", ...).
const char* LigKindName(TLig kind);
// The LIG-family kind of a name, nothing for another name.
std::optional<TLig> LigKindFromName(std::string_view name);

// --- DVI commands of a CHARACTER ----------------------------------------
// The name the VPL and the saved table write ("SELECTFONT", "MOVELEFT").
const char* DviKindName(DviKind kind);
// The command of a name; the MAP TABLE also takes the short forms FONT,
// CHAR, RULE, RIGHT, LEFT, UP, DOWN and HEX.
std::optional<DviKind> DviKindFromName(std::string_view name);

// --- Accents of a CHARACTER -----------------------------------------------
// ACCENT puts an accent over the base glyph, BELOWACCENT under it;
// NOKERNLIKE keeps the composite out of the base's kerns.
inline constexpr const char* kAccentName = "ACCENT";
inline constexpr const char* kBelowAccentName = "BELOWACCENT";
inline constexpr const char* kNoKernLikeName = "NOKERNLIKE";
// CHARACTERS c1 c2 maps a range of codes to consecutive characters.
inline constexpr const char* kCharactersName = "CHARACTERS";
inline const char* AccentPlaceName(AccentPlace place) {
  return place == AccentPlace::Above ? kAccentName : kBelowAccentName;
}

}  // namespace glymix
