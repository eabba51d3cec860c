#pragma once
// The property names of a virtual property list and the codes vptovf
// gives them. The codes are ordered in ranges, one per kind of list (outer
// level, MAPFONT, FONTDIMEN, CHARACTER, VARCHAR, MAP, LIGTABLE); a reader
// tells whether a name belongs to its list by comparing codes, so their
// values matter.

#include <array>
#include <string_view>

namespace glymix::pl::code {

constexpr int kComment = 0;  // also what an unknown name is read as
// Outer level: kChecksum..kCharacter.
constexpr int kChecksum = 1;
constexpr int kDesignSize = 2;
constexpr int kDesignUnits = 3;
constexpr int kCodingScheme = 4;
constexpr int kFamily = 5;
constexpr int kFace = 6;
constexpr int kSevenBitSafeFlag = 7;
constexpr int kHeader = 8;
constexpr int kFontDimen = 9;
constexpr int kLigTable = 10;
constexpr int kBoundaryChar = 11;
constexpr int kVtitle = 12;
constexpr int kMapFont = 13;
constexpr int kCharacter = 14;
// MAPFONT lists: kFontName..kFontDsize.
constexpr int kFontName = 20;
constexpr int kFontArea = 21;
constexpr int kFontChecksum = 22;
constexpr int kFontAt = 23;
constexpr int kFontDsize = 24;
// FONTDIMEN lists: kParameter (with its number) or kParameter+n for the
// named parameter n; anything below kCharWd.
constexpr int kParameter = 30;
// CHARACTER lists: kCharWd..kVarChar.
constexpr int kCharWd = 61;
constexpr int kCharHt = 62;
constexpr int kCharDp = 63;
constexpr int kCharIc = 64;
constexpr int kNextLarger = 65;
constexpr int kMap = 66;
constexpr int kVarChar = 67;
// VARCHAR lists: kVarChar+1..kVarChar+4 for TOP, MID, BOT, REP.
constexpr int kTop = 68;
constexpr int kRep = 71;
// MAP lists: kSelectFont..kSpecialHex.
constexpr int kSelectFont = 80;
constexpr int kSetChar = 81;
constexpr int kSetRule = 82;
constexpr int kMoveRight = 83;
constexpr int kMoveLeft = 84;
constexpr int kMoveDown = 85;
constexpr int kMoveUp = 86;
constexpr int kPush = 87;
constexpr int kPop = 88;
constexpr int kSpecial = 89;
constexpr int kSpecialHex = 90;
// LIGTABLE lists: kLabel and above; kLig+op for the eight LIG forms.
constexpr int kLabel = 100;
constexpr int kStop = 101;
constexpr int kSkip = 102;
constexpr int kKrn = 103;
constexpr int kLig = 104;

// The longest property name (DEFAULTRULETHICKNESS).
constexpr int kLongestName = 20;

// A name as the scanner collects it: its characters (none of them 0),
// then zeros to the end.
using PaddedName = std::array<char, 24>;
static_assert(kLongestName <= 24);

// The code of an upper-case name; -1 when there is no such property.
int LookUpProperty(const PaddedName& name);
int LookUpProperty(std::string_view name);

}  // namespace glymix::pl::code
