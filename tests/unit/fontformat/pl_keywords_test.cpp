// The VPL compiler's dictionary of property names: the names it shares
// with glymix's writers read with the codes of their lists.

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "base/property_names.h"
#include "fontformat/pl_keywords.h"

namespace glymix::pl::code {
namespace {

// The shared names are spelled here as vptovf reads them, so a name
// mistyped in the table or wired to another list's code shows.
struct SharedName {
  // The constant from the shared list of property names; this is the string handed to the lookup.
  const char* shared;
  // The same name as a literal, independent of the constant, so a typing error in the shared list
  // can't hide.
  const char* spelled;
  // What LookUpProperty must return for the name.
  int code;
};

// Each row is checked twice: the constant against its spelling, then the lookup against the code.
// The first finds a mistyped name, the second a name tied to the wrong code.
TEST(PlKeywords, SharedNamesAreReadWithTheCodeOfTheirList) {
  // Some codes are counted from a base: MID and BOT are kTop + 1 and kTop + 2, a ligature
  // operation is kLig plus its index, and a font parameter is kParameter plus its number. REP and
  // EXT share one code. A parameter's mathName gives the same kind of code as its name, so
  // DEFAULTRULETHICKNESS is kParameter + 8.
  const SharedName cases[] = {
      {property::kVtitle, "VTITLE", kVtitle},
      {property::kFamily, "FAMILY", kFamily},
      {property::kCodingScheme, "CODINGSCHEME", kCodingScheme},
      {property::kChecksum, "CHECKSUM", kChecksum},
      {property::kFace, "FACE", kFace},
      {property::kDesignSize, "DESIGNSIZE", kDesignSize},
      {property::kDesignUnits, "DESIGNUNITS", kDesignUnits},
      {property::kFontDimen, "FONTDIMEN", kFontDimen},
      {property::kBoundaryChar, "BOUNDARYCHAR", kBoundaryChar},
      {property::kMapFont, "MAPFONT", kMapFont},
      {property::kLigTable, "LIGTABLE", kLigTable},
      {property::kCharacter, "CHARACTER", kCharacter},
      {property::kComment, "COMMENT", kComment},
      {property::kFontName, "FONTNAME", kFontName},
      {property::kFontArea, "FONTAREA", kFontArea},
      {property::kFontChecksum, "FONTCHECKSUM", kFontChecksum},
      {property::kFontAt, "FONTAT", kFontAt},
      {property::kFontDsize, "FONTDSIZE", kFontDsize},
      {property::kCharWd, "CHARWD", kCharWd},
      {property::kCharIc, "CHARIC", kCharIc},
      {property::kNextLarger, "NEXTLARGER", kNextLarger},
      {property::kVarChar, "VARCHAR", kVarChar},
      {property::kMap, "MAP", kMap},
      {property::kTop, "TOP", kTop},
      {property::kMid, "MID", kTop + 1},
      {property::kBot, "BOT", kTop + 2},
      {property::kRep, "REP", kRep},
      {property::kExt, "EXT", kRep},
      {property::kSelectFont, "SELECTFONT", kSelectFont},
      {property::kSetChar, "SETCHAR", kSetChar},
      {property::kMoveRight, "MOVERIGHT", kMoveRight},
      {property::kPush, "PUSH", kPush},
      {property::kSpecialHex, "SPECIALHEX", kSpecialHex},
      {property::kLabel, "LABEL", kLabel},
      {property::kStop, "STOP", kStop},
      {property::kSkip, "SKIP", kSkip},
      {property::kKrn, "KRN", kKrn},
      {kLigOpNames[0], "LIG", kLig},
      {kLigOpNames[11], "/LIG/>>", kLig + 11},
      {kFontDimenNames[22].name, "AXISHEIGHT", kParameter + 22},
      {kFontDimenNames[8].mathName, "DEFAULTRULETHICKNESS", kParameter + 8},
  };
  for (const SharedName& c : cases) {
    SCOPED_TRACE(c.spelled);
    // Made a std::string so that the characters are compared; EXPECT_EQ on two C strings would
    // compare their addresses.
    EXPECT_EQ(std::string(c.shared), c.spelled);
    EXPECT_EQ(LookUpProperty(c.shared), c.code);
  }
  // A name that is not in the dictionary gives -1.
  EXPECT_EQ(LookUpProperty("FONTSIZE"), -1);
}

// The dictionary is a table filled at compile time. Against a plain map
// of the same names (a name given twice keeps its first code), every name
// is found with its code and nothing else is found: no prefix, no name
// with a character changed, added or dropped, no random name.
TEST(PlKeywords, TheTableFindsTheNamesAndNothingElse) {
  // The reference that the table is held against. The order of filling matters: these names go in
  // first, and a later emplace of a name already present changes nothing, so the first code stays.
  std::map<std::string, int> names = {
      {property::kChecksum, kChecksum},        {property::kDesignSize, kDesignSize},
      {property::kDesignUnits, kDesignUnits},  {property::kCodingScheme, kCodingScheme},
      {property::kFamily, kFamily},            {property::kFace, kFace},
      {property::kSevenBitSafeFlag, kSevenBitSafeFlag},
      {property::kHeader, kHeader},            {property::kFontDimen, kFontDimen},
      {property::kLigTable, kLigTable},        {property::kBoundaryChar, kBoundaryChar},
      {property::kCharacter, kCharacter},      {property::kParameter, kParameter},
      {property::kCharWd, kCharWd},            {property::kCharHt, kCharHt},
      {property::kCharDp, kCharDp},            {property::kCharIc, kCharIc},
      {property::kNextLarger, kNextLarger},    {property::kVarChar, kVarChar},
      {property::kTop, kTop},                  {property::kMid, kTop + 1},
      {property::kBot, kTop + 2},              {property::kRep, kRep},
      {property::kExt, kRep},                  {property::kComment, kComment},
      {property::kLabel, kLabel},              {property::kStop, kStop},
      {property::kSkip, kSkip},                {property::kKrn, kKrn},
      {property::kVtitle, kVtitle},            {property::kMapFont, kMapFont},
      {property::kMap, kMap},                  {property::kFontName, kFontName},
      {property::kFontArea, kFontArea},        {property::kFontChecksum, kFontChecksum},
      {property::kFontAt, kFontAt},            {property::kFontDsize, kFontDsize},
      {property::kSelectFont, kSelectFont},    {property::kSetChar, kSetChar},
      {property::kSetRule, kSetRule},          {property::kMoveRight, kMoveRight},
      {property::kMoveLeft, kMoveLeft},        {property::kMoveDown, kMoveDown},
      {property::kMoveUp, kMoveUp},            {property::kPush, kPush},
      {property::kPop, kPop},                  {property::kSpecial, kSpecial},
      {property::kSpecialHex, kSpecialHex},
  };
  // Parameters count from 1, and kParameter with nothing added is the code of PARAMETER itself.
  for (int k = 1; k <= kFontDimenCount; ++k) {
    names.emplace(kFontDimenNames[k].name, kParameter + k);
    // Not every parameter has a second name; a null one must not become a key.
    if (kFontDimenNames[k].mathName) names.emplace(kFontDimenNames[k].mathName, kParameter + k);
  }
  // The operation codes have gaps. A code without a name is null in the list and is passed over.
  for (int op = 0; op < kLigOpCodes; ++op)
    if (kLigOpNames[op]) names.emplace(kLigOpNames[op], kLig + op);
  // Gives the answer wanted for any string, with -1 for an unknown one, as LookUpProperty does.
  // Changed or random strings that happen to spell a real name are therefore judged rightly too.
  auto expected = [&](const std::string& name) {
    const auto it = names.find(name);
    return it == names.end() ? -1 : it->second;
  };

  // A new seed on every run, so the strings tried differ each time. The trace prints it with a
  // failure; to repeat that run, put the printed number here.
  const uint32_t seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  // The slash and the angle bracket are there because ligature names such as /LIG/>> use them, so
  // changed names stay close to real ones.
  const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/>";
  auto anyChar = [&] { return alphabet[random() % alphabet.size()]; };
  std::vector<std::string> tries;
  for (const auto& [name, code] : names) {
    tries.push_back(name);
    // Every proper prefix, beginning with the empty string: TOP gives "", T and TO. Some prefixes
    // are names themselves, such as MAP in MAPFONT, and must then be found.
    for (std::size_t n = 0; n < name.size(); ++n) tries.push_back(name.substr(0, n));
    for (int i = 0; i < 20; ++i) {
      std::string changed = name;
      // The draw may put back the same character. The name is then unchanged and its own code is
      // expected.
      changed[random() % changed.size()] = anyChar();
      tries.push_back(changed);
      std::string longer = name;
      // The added 1 lets the new character also go behind the last one: TOP has four places, 0 to
      // 3.
      longer.insert(longer.begin() + static_cast<std::ptrdiff_t>(random() % (name.size() + 1)),
                    anyChar());
      tries.push_back(longer);
      std::string shorter = name;
      // Drops one character at any position, so unlike the prefixes it also leaves gaps at the
      // start or in the middle, as in OP or TP from TOP.
      shorter.erase(random() % shorter.size(), 1);
      tries.push_back(shorter);
    }
  }
  // Strings of 1 to 20 characters that are not built from any name.
  for (int i = 0; i < 5000; ++i) {
    std::string name(1 + random() % 20, ' ');
    for (char& c : name) c = anyChar();
    tries.push_back(name);
  }
  // Hits and misses go through the same comparison, and the tried string is printed when it fails.
  for (const std::string& name : tries) EXPECT_EQ(LookUpProperty(name), expected(name)) << name;
}

}  // namespace
}  // namespace glymix::pl::code
