// The VPL compiler's dictionary of property names: the names it shares
// with glymix's writers read with the codes of their lists.

#include <gtest/gtest.h>

#include <string>

#include "base/property_names.h"
#include "fontformat/pl_keywords.h"

namespace glymix::pl::code {
namespace {

// The shared names are spelled here as vptovf reads them, so a name
// mistyped in the table or wired to another list's code shows.
struct SharedName {
  const char* shared;
  const char* spelled;
  int code;
};

TEST(PlKeywords, SharedNamesAreReadWithTheCodeOfTheirList) {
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
    EXPECT_EQ(std::string(c.shared), c.spelled);
    EXPECT_EQ(LookUpProperty(c.shared), c.code);
  }
  EXPECT_EQ(LookUpProperty("FONTSIZE"), -1);
}

}  // namespace
}  // namespace glymix::pl::code
