// What each example MAP TABLE of examples/ (and each table of tables/)
// means, written out here on its own so that the checks judge glymix's
// result against the table's intent.

#include <cctype>
#include <set>
#include <stdexcept>

#include "example_run.h"

namespace glymix_it {

namespace {

using Glyph = std::vector<GlyphCommand>;

bool IsLetter(int c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

Glyph Set(const std::string& font, int code) { return {GlyphCommand::Set(font, code)}; }

// What 7TO7 takes of `font`: its character at `code` below 128, if any.
Glyph SevenBit(const SourceFonts& fonts, const std::string& font, int code) {
  if (code < 128 && fonts[font].chars[code].present) return Set(font, code);
  return {};
}

// hello.tbf: the 128 characters of cmr10 by 7TO7, a virtual copy of it.
ExampleSpec Hello() {
  ExampleSpec s;
  s.name = "hello";
  s.vplName = "hello.vpl";
  s.fontNames = {"cmr10"};
  s.headerFont = "cmr10";
  s.glyph = [](int code, const SourceFonts& fonts) { return SevenBit(fonts, "cmr10", code); };
  s.texLine = "Hello, ``World''---office 1--2, AVATAR!";
  s.sameAsFont = "cmr10";
  return s;
}

// romital.tbf: cmr10 by 7TO7 without its letters, the letters from cmti10.
ExampleSpec Romital() {
  ExampleSpec s;
  s.name = "romital";
  s.vplName = "romital.vpl";
  s.fontNames = {"cmr10", "cmti10"};
  s.headerFont = "cmr10";
  s.glyph = [](int code, const SourceFonts& fonts) -> Glyph {
    if (code >= 128) return {};
    if (IsLetter(code)) return Set("cmti10", code);
    if (fonts["cmr10"].chars[code].present) return Set("cmr10", code);
    return {};
  };
  s.charHt[037] = 7.5L;  // one height class less: a TFM has room for 15
  s.texLine = "``Affine''---office 1--2, World!";
  // cmr10's quote, dash and dash-dash ligatures stay; cmti10's ff and ffi
  // would insert characters of cmti10 that the font does not have, so the
  // letters stay apart.
  s.texCodes = {0134, 'A', 'f', 'f', 'i', 'n', 'e', 042, 0174, 'o', 'f', 'f', 'i', 'c', 'e',
                '1', 0173, '2', ',', 'W', 'o', 'r', 'l', 'd', '!'};
  return s;
}

// ecvirt.tbf: ecrm1000 by FULL, with its BOUNDARYCHAR O 27.
ExampleSpec Ecvirt() {
  ExampleSpec s;
  s.name = "ecvirt";
  s.vplName = "ecvirt.vpl";
  s.fontNames = {"ecrm1000"};
  s.headerFont = "ecrm1000";
  s.boundaryChar = 027;
  s.glyph = [](int code, const SourceFonts& fonts) -> Glyph {
    if (fonts["ecrm1000"].chars[code].present) return Set("ecrm1000", code);
    return {};
  };
  s.texLine = "``Affine''---office 1--2, World! \\char'311t\\char'351 \\char'337, fluffy.";
  s.sameAsFont = "ecrm1000";
  return s;
}

// mathmix.tbf: a selection of cmsy10 at its own codes, pieces of cmex10
// from O 200 on, a glyph built of DVI commands at O 377.
ExampleSpec Mathmix() {
  ExampleSpec s;
  s.name = "mathmix";
  s.vplName = "mathmix.vpl";
  s.fontNames = {"cmsy10", "cmex10"};
  s.headerFont = "cmsy10";
  s.savedTable = "MATHOUT.TBF";
  s.glyph = [](int code, const SourceFonts& fonts) -> Glyph {
    static const std::map<int, int> kFromCmex = {
        {0200, 0},   {0220, 020}, {0222, 022}, {0240, 040}, {0260, 060}, {0300, 0100},
        {0302, 0102}, {0201, 01}, {0221, 021}, {0223, 023}, {0241, 041}, {0261, 061},
        {0301, 0101}, {0303, 0103}, {0212, 012}, {0304, 0104}, {0234, 034}, {0252, 052},
        {0213, 013}, {0305, 0105}, {0235, 035}, {0253, 053}};
    static const std::set<int> kFromCmsy = {0,    01,   02,   03,   04,   06,   07,   024,  025,
                                            030,  040,  041,  042,  043,  044,  060,  061,  062,
                                            070,  071,  072,  073,  0146, 0147, 0152, 0150, 0151,
                                            'A',  'B',  'I',  'L',  'T'};
    if (kFromCmsy.count(code) != 0 && fonts["cmsy10"].chars[code].present) return Set("cmsy10", code);
    if (code == 0377) {
      return {GlyphCommand::Simple(GlyphCommand::Push),
              GlyphCommand::Move(GlyphCommand::MoveRight, 3.61112L),
              GlyphCommand::Move(GlyphCommand::MoveUp, 3.0L),
              GlyphCommand::Set("cmsy10", 01),
              GlyphCommand::Simple(GlyphCommand::Pop),
              GlyphCommand::Set("cmsy10", 041)};
    }
    auto it = kFromCmex.find(code);
    return it == kFromCmex.end() ? Glyph{} : Set("cmex10", it->second);
  };
  auto next = [&s](int from, int to) {
    ExpectedLarger l;
    l.kind = CharInfo::NextLarger;
    l.nextLarger = to;
    s.larger[from] = l;
  };
  auto ext = [&s](int code, int top, int bot, int rep) {
    ExpectedLarger l;
    l.kind = CharInfo::VarChar;
    l.top = top;
    l.bot = bot;
    l.rep = rep;
    s.larger[code] = l;
  };
  next(0200, 0220); next(0220, 0222); next(0222, 0240); next(0240, 0260);
  ext(0260, 0260, 0300, 0302);
  next(0201, 0221); next(0221, 0223); next(0223, 0241); next(0241, 0261);
  ext(0261, 0261, 0301, 0303);
  next(0150, 0212); next(0212, 0304); next(0304, 0234); next(0234, 0252);
  next(0151, 0213); next(0213, 0305); next(0305, 0235); next(0235, 0253);
  s.texLine = "\\char'377\\char'200\\char'220\\char'260\\char'302\\char'150\\char'212"
              "\\char'252\\char'0\\char'41";
  s.texCodes = {0377, 0200, 0220, 0260, 0302, 0150, 0212, 0252, 0, 041};
  return s;
}


// tables/fontat.tbf: cmr10 at 12pt by 7TO7.
ExampleSpec FontAt() {
  ExampleSpec s;
  s.name = "fontat";
  s.testTable = true;
  s.vplName = "fontat.vpl";
  s.fontNames = {"cmr10"};
  s.fontAt["cmr10"] = 12.0L;
  s.headerFont = "cmr10";
  s.glyph = [](int code, const SourceFonts& fonts) { return SevenBit(fonts, "cmr10", code); };
  s.texLine = "``Affine''---office 1--2, World! AVATAR";
  s.sameAsFont = "cmr10 at 12pt";
  // Each dimension is rounded once as a fix-word of the 10pt virtual font
  // and once of cmr10 at 12pt: a DVI unit or two per character.
  s.sameAsTolerance = 2.0L;
  return s;
}

// tables/twocodes.tbf: cmr10 by 7TO7, its right quote and A at two codes.
ExampleSpec TwoCodes() {
  ExampleSpec s;
  s.name = "twocodes";
  s.testTable = true;
  s.vplName = "twocodes.vpl";
  s.fontNames = {"cmr10"};
  s.headerFont = "cmr10";
  s.glyph = [](int code, const SourceFonts& fonts) -> Glyph {
    if (code == 0200) return Set("cmr10", 047);
    if (code == 0201) return Set("cmr10", 'A');
    return SevenBit(fonts, "cmr10", code);
  };
  s.texLine = "AVA\\char'201V\\char'201 \\char'200\\char'200 ''\\char'200 T\\char'201";
  return s;
}

// tables/smcaps.tbf: cmr10 by 7TO7, the capitals of cmr7 at the lowercase codes.
ExampleSpec SmallCaps() {
  ExampleSpec s;
  s.name = "smcaps";
  s.testTable = true;
  s.vplName = "smcaps.vpl";
  s.fontNames = {"cmr10", "cmr7"};
  s.headerFont = "cmr10";
  s.glyph = [](int code, const SourceFonts& fonts) -> Glyph {
    if (code >= 'a' && code <= 'z') return Set("cmr7", code - 'a' + 'A');
    return SevenBit(fonts, "cmr10", code);
  };
  s.texLine = "Wavy Toffee ``AVATAR'' lava";
  return s;
}

// tables/addkerns.tbf: cmr10 by 7TO7 with a LIGTABLE of the table's own.
ExampleSpec AddKerns() {
  ExampleSpec s;
  s.name = "addkerns";
  s.testTable = true;
  s.vplName = "addkerns.vpl";
  s.fontNames = {"cmr10"};
  s.headerFont = "cmr10";
  s.ownLigTable = true;
  s.glyph = [](int code, const SourceFonts& fonts) { return SevenBit(fonts, "cmr10", code); };
  s.texLine = "KO FO Y. TY. 11 -1 --1 Kx";
  return s;
}

}  // namespace

const std::vector<ExampleSpec>& ExampleSpecs() {
  static const std::vector<ExampleSpec> kSpecs = {Hello(),    Romital(),  Ecvirt(),   Mathmix(),
                                                  FontAt(),   TwoCodes(), SmallCaps(), AddKerns()};
  return kSpecs;
}

const ExampleSpec& SpecNamed(const std::string& name) {
  for (const ExampleSpec& s : ExampleSpecs())
    if (s.name == name) return s;
  throw std::runtime_error("no example " + name);
}

}  // namespace glymix_it
