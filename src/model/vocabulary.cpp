/*
 * Turns values into their keywords and keywords back into values, by searching small tables in
 * order. The enumerations other than the DVI commands share NameOf for writing and ValueOf for
 * reading, so one row serves both directions. DVI commands, FONTDIMEN parameters and encoding
 * files have lookups of their own, where a row can carry a second name or a file name whose
 * extension may be left out. The first matching row wins, so row order matters. Names are compared
 * exactly; only a font's coding scheme is raised to upper case first.
 */
#include "model/vocabulary.h"

#include "base/property_names.h"
#include "base/text_format.h"

namespace glymix {
namespace {

// `given` names the encoding file `file` ("ec.enc"), with its extension
// or without.
bool NamesEncodingFile(std::string_view given, std::string_view file) {
  // The last four characters of file are cut off unseen, so every file name in the tables has to
  // end in a four-character extension: "ec.enc" becomes "ec".
  return given == file || given == file.substr(0, file.size() - 4);  // without ".enc"
}

template <class T, std::size_t N>
const char* NameOf(const std::array<std::pair<T, const char*>, N>& table, T value) {
  // A value listed under two keywords is written with the earlier one: OutputNumberForm::Octal
  // gives OCTAL, not OCT.
  for (const auto& [v, name] : table)
    if (v == value) return name;
  return "";
}

template <class T, std::size_t N>
std::optional<T> ValueOf(const std::array<std::pair<T, const char*>, N>& table,
                         std::string_view name) {
  // The None rows of kAutoMap and kAutoTfm hold the empty name; without this test an empty keyword
  // would be read as None instead of being refused.
  if (name.empty()) return std::nullopt;
  for (const auto& [v, n] : table)
    if (name == n) return v;
  return std::nullopt;
}

constexpr std::array<std::pair<IncludeCharMode, const char*>, 5> kIncludeChar{{
    {IncludeCharMode::NoLigTable, "NOLIGTABLE"},
    {IncludeCharMode::LigData, "LIGDATA"},
    {IncludeCharMode::KrnData, "KRNDATA"},
    {IncludeCharMode::LigTable, "LIGTABLE"},
    {IncludeCharMode::AllChar, "ALLCHAR"},
}};

constexpr std::array<std::pair<AutoMapMode, const char*>, 9> kAutoMap{{
    {AutoMapMode::None, ""},
    {AutoMapMode::Full, "FULL"},
    {AutoMapMode::SevenToEight, "7TO8"},
    {AutoMapMode::EightToSeven, "8TO7"},
    {AutoMapMode::EightToEight, "8TO8"},
    {AutoMapMode::SevenToSeven, "7TO7"},
    {AutoMapMode::Jwncyr, "JWNCYR"},
    {AutoMapMode::Cyrtug, "CYRTUG"},
    {AutoMapMode::ByName, "BYNAME"},
}};

constexpr std::array<std::pair<AutoTfmMode, const char*>, 3> kAutoTfm{{
    {AutoTfmMode::None, ""},
    {AutoTfmMode::AutoTfmMapChar, "AUTOTFMMAPCHAR"},
    {AutoTfmMode::AutoTfmChar, "AUTOTFMCHAR"},
}};

constexpr std::array<std::pair<OutputCharForm, const char*>, 4> kCharForms{{
    {OutputCharForm::AllChar, "ALLCHAR"},
    {OutputCharForm::Alpha, "ALPHA"},
    {OutputCharForm::AlphaNum, "ALPHANUM"},
    {OutputCharForm::AllCode, "ALLCODE"},
}};

// The long names first: they are the ones written.
constexpr std::array<std::pair<OutputNumberForm, const char*>, 6> kNumberForms{{
    {OutputNumberForm::Decimal, "DECIMAL"},
    {OutputNumberForm::Octal, "OCTAL"},
    {OutputNumberForm::Hexadecimal, "HEXADECIMAL"},
    {OutputNumberForm::Decimal, "DEC"},
    {OutputNumberForm::Octal, "OCT"},
    {OutputNumberForm::Hexadecimal, "HEX"},
}};

// The index into kLigOpNames is 4 for each > plus 2 for a slash in front plus 1 for a slash
// behind, which is not the order of TLig: /LIG/>> is 4 * 2 + 2 + 1 = 11, LIG/> is 4 + 1 = 5. A
// kind without a row here would get the empty name, and PutLigRecordText would write its record
// without an operator.
constexpr std::array<std::pair<TLig, const char*>, 13> kLigKinds{{
    {TLig::Label, property::kLabel},
    {TLig::LabelBoundary, "LABEL BOUNDARYCHAR"},
    {TLig::Krn, property::kKrn},
    {TLig::Stop, property::kStop},
    {TLig::Skip, property::kSkip},
    {TLig::Lig, kLigOpNames[0]},
    {TLig::SlashLig, kLigOpNames[2]},
    {TLig::SlashLigGt, kLigOpNames[6]},
    {TLig::LigSlash, kLigOpNames[1]},
    {TLig::LigSlashGt, kLigOpNames[5]},
    {TLig::SlashLigSlash, kLigOpNames[3]},
    {TLig::SlashLigSlashGt, kLigOpNames[7]},
    {TLig::SlashLigSlashGtGt, kLigOpNames[11]},
}};

constexpr std::array<std::pair<FdField, const char*>, 4> kFdFields{{
    {FdField::Encoding, "ENCODING"},
    {FdField::Family, "FAMILY"},
    {FdField::Series, "SERIES"},
    {FdField::Shape, "SHAPE"},
}};

// Encoding files and the LaTeX encoding whose layout each gives.
struct EncodingFileName {
  const char* file;
  const char* encoding;
};
constexpr EncodingFileName kFdEncodings[] = {
    {"ec.enc", "T1"},
    {"lm-ec.enc", "T1"},
    {"q-ec.enc", "T1"},
    {"cm-super-t1.enc", "T1"},
    {"lm-ts1.enc", "TS1"},
    {"q-ts1.enc", "TS1"},
    {"cm-super-ts1.enc", "TS1"},
    {"texnansi.enc", "LY1"},
    {"lm-texnansi.enc", "LY1"},
    {"q-texnansi.enc", "LY1"},
    {"qx.enc", "QX"},
    {"lm-qx.enc", "QX"},
    {"q-qx.enc", "QX"},
    {"lm-t5.enc", "T5"},
    {"q-t5.enc", "T5"},
    {"cm-super-t2a.enc", "T2A"},
    {"cm-super-t2b.enc", "T2B"},
    {"cm-super-t2c.enc", "T2C"},
};

struct DviKindNames {
  DviKind kind;
  const char* name;
  const char* shortName;
};
constexpr DviKindNames kDviKinds[] = {
    {DviKind::SelectFont, property::kSelectFont, "FONT"},
    {DviKind::SetChar, property::kSetChar, "CHAR"},
    {DviKind::SetRule, property::kSetRule, "RULE"},
    {DviKind::MoveRight, property::kMoveRight, "RIGHT"},
    {DviKind::MoveLeft, property::kMoveLeft, "LEFT"},
    {DviKind::MoveUp, property::kMoveUp, "UP"},
    {DviKind::MoveDown, property::kMoveDown, "DOWN"},
    {DviKind::Push, property::kPush, nullptr},
    {DviKind::Pop, property::kPop, nullptr},
    {DviKind::Special, property::kSpecial, nullptr},
    {DviKind::SpecialHex, property::kSpecialHex, "HEX"},
};

}  // namespace

const char* DviKindName(DviKind kind) {
  for (const DviKindNames& k : kDviKinds)
    if (k.kind == kind) return k.name;
  return "";
}

std::optional<DviKind> DviKindFromName(std::string_view name) {
  // A command without a short form has a null shortName, which must be tested before the
  // comparison: a string_view cannot be made from a null pointer.
  for (const DviKindNames& k : kDviKinds)
    if (name == k.name || (k.shortName && name == k.shortName)) return k.kind;
  return std::nullopt;
}

// Holds each number from 1 to 22 once. The length follows kFontDimenCount, so a larger count would
// fill the missing places with 0, which names no parameter.
const std::array<int, kFontDimenCount> kFontDimenWriteOrder = {
    1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 19, 18, 20, 21, 22};

const char* FontDimenName(int k) {
  // Parameters count from 1 up to kFontDimenCount itself, so kFontDimenNames needs kFontDimenCount
  // + 1 entries.
  return k >= 1 && k <= kFontDimenCount ? kFontDimenNames[k].name : "";
}

const char* FontDimenVplName(int k) {
  if (k < 1 || k > kFontDimenCount) return "";
  return kFontDimenNames[k].mathName ? kFontDimenNames[k].mathName : kFontDimenNames[k].name;
}

int FontDimenIndex(std::string_view upperName) {
  // Both names of a slot lead to the same number, so what FontDimenVplName writes is read back as
  // the same k, as long as no lower slot has that name too.
  for (int k = 1; k <= kFontDimenCount; ++k) {
    const FontDimenNamePair& e = kFontDimenNames[k];
    if (upperName == e.name || (e.mathName && upperName == e.mathName)) return k;
  }
  return 0;
}

const char* IncludeCharName(IncludeCharMode mode) { return NameOf(kIncludeChar, mode); }
std::optional<IncludeCharMode> IncludeCharFromName(std::string_view name) {
  return ValueOf(kIncludeChar, name);
}
const char* AutoMapName(AutoMapMode mode) { return NameOf(kAutoMap, mode); }
std::optional<AutoMapMode> AutoMapFromName(std::string_view name) {
  return ValueOf(kAutoMap, name);
}
const char* AutoTfmName(AutoTfmMode mode) { return NameOf(kAutoTfm, mode); }
std::optional<AutoTfmMode> AutoTfmFromName(std::string_view name) {
  return ValueOf(kAutoTfm, name);
}
const char* OutputCharFormName(OutputCharForm form) { return NameOf(kCharForms, form); }
std::optional<OutputCharForm> OutputCharFormFromName(std::string_view name) {
  return ValueOf(kCharForms, name);
}
const char* OutputNumberFormName(OutputNumberForm form) { return NameOf(kNumberForms, form); }
std::optional<OutputNumberForm> OutputNumberFormFromName(std::string_view name) {
  return ValueOf(kNumberForms, name);
}
const char* FdFieldName(FdField field) { return NameOf(kFdFields, field); }
std::optional<FdField> FdFieldFromName(std::string_view name) { return ValueOf(kFdFields, name); }
// A miss gives null here, not the empty name as in the NameOf lookups, so test the result before
// using it as a string.
const char* FdEncodingOfEncodingFile(std::string_view encodingFile) {
  for (const EncodingFileName& e : kFdEncodings)
    if (NamesEncodingFile(encodingFile, e.file)) return e.encoding;
  return nullptr;
}
const char* LigKindName(TLig kind) { return NameOf(kLigKinds, kind); }
std::optional<TLig> LigKindFromName(std::string_view name) {
  // The search covers all of kLigKinds, so KRN or STOP finds a kind too; the family test below
  // turns it into nothing.
  const std::optional<TLig> kind = ValueOf(kLigKinds, name);
  if (kind && IsLigFamily(*kind)) return kind;
  return std::nullopt;
}

namespace {

// The CODINGSCHEMEs of TeX Live's fonts and the encoding files that name
// their codes.
constexpr std::array<std::pair<const char*, const char*>, 8> kKnownEncodings{{
    {"EXTENDED TEX FONT ENCODING - LATIN", "ec.enc"},
    {"TEXBASE1ENCODING", "8r.enc"},
    {"TEX BASE 1", "8r.enc"},
    {"ADOBESTANDARDENCODING", "8a.enc"},
    {"TEX TEXT", "7t.enc"},
    {"TEX MATH ITALIC", "texmital.enc"},
    {"TEX MATH SYMBOLS", "texmsym.enc"},
    {"TEX MATH EXTENSION", "texmext.enc"},
}};

}  // namespace

const char* KnownEncodingOf(std::string_view codingScheme) {
  // The schemes in kKnownEncodings are in upper case, and a new row must be too or it would never
  // match: "TeX text" becomes "TEX TEXT" and gives "7t.enc".
  const std::string upper = UpperCase(std::string(codingScheme));
  for (const auto& [scheme, file] : kKnownEncodings)
    if (upper == scheme) return file;
  return nullptr;
}

const char* KnownCodingSchemeOf(std::string_view encodingFile) {
  // The table has bare file names, so a directory is dropped first: "enc/8r.enc" is looked up as
  // "8r.enc".
  const std::size_t slash = encodingFile.find_last_of('/');
  if (slash != std::string_view::npos) encodingFile.remove_prefix(slash + 1);
  // Two schemes share 8r.enc and the earlier row wins, so TEX BASE 1 taken through KnownEncodingOf
  // and back comes out as TEXBASE1ENCODING.
  for (const auto& [scheme, file] : kKnownEncodings)
    if (NamesEncodingFile(encodingFile, file)) return scheme;
  return nullptr;
}

}  // namespace glymix
