// What each example MAP TABLE of examples/ (and each table of tables/)
// means, written out here on its own so that the checks judge glymix's
// result against the table's intent.

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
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

// A file of the TeX tree as kpathsea finds it; empty when it does not.
std::string TreeFile(const std::string& name, const std::string& format) {
  std::string path;
  const std::string command = "kpsewhich '-format=" + format + "' " + name + " 2>/dev/null";
  if (FILE* p = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, p)) path += buffer;
    ::pclose(p);
  }
  path = path.substr(0, path.find('\n'));
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The glyph names of an encoding vector (.enc), code by code.
std::vector<std::string> EncodingNames(const std::string& file) {
  std::istringstream in(TreeFile(file, "enc files"));
  std::vector<std::string> names;
  bool inVector = false;
  for (std::string line; std::getline(in, line);) {
    line = line.substr(0, line.find('%'));
    std::istringstream words(line);
    for (std::string w; words >> w;) {
      if (!inVector) {
        inVector = w.find('[') != std::string::npos;
      } else if (w[0] == '/') {
        names.push_back(w.substr(1));
      }
    }
  }
  names.resize(256);
  return names;
}

// The codes of the glyph names of an AFM file (the first code of a name):
// its lines "C code ; ... N name ; ...".
std::map<std::string, int> AfmCodes(const std::string& font) {
  std::istringstream in(TreeFile(font + ".afm", "afm"));
  std::map<std::string, int> codes;
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string c, code, word;
    if (!(words >> c >> code) || c != "C") continue;
    while (words >> word)
      if (word == "N" && words >> word) codes.emplace(word, std::stoi(code));
  }
  return codes;
}

// An accented letter by TeX's \\accent rule: the accent of `font` moved
// right by (w - a)/2 + h*t - x*s and raised by h - x over the letter;
// under it, centred and not raised.
std::vector<GlyphCommand> AccentedLetter(const SourceFonts& fonts, const std::string& font,
                                         int letter, int accent, bool below) {
  const CharInfo base = fonts.Char(font, letter);
  const CharInfo mark = fonts.Char(font, accent);
  const FontFile& f = fonts[font];
  const long double slant = f.fontDimen.count(1) ? f.fontDimen.at(1) : 0.0L;
  const long double x = below ? 0.0L : f.fontDimen.at(5);
  const long double h = below ? 0.0L : base.ht;
  const long double right = (base.wd - mark.wd) / 2 + h * slant - x * slant;
  const long double up = h - x;
  std::vector<GlyphCommand> g{GlyphCommand::Simple(GlyphCommand::Push)};
  if (std::fabs(right) > 1e-6L) g.push_back(GlyphCommand::Move(GlyphCommand::MoveRight, right));
  if (std::fabs(up) > 1e-6L) g.push_back(GlyphCommand::Move(GlyphCommand::MoveUp, up));
  g.push_back(GlyphCommand::Set(font, accent));
  g.push_back(GlyphCommand::Simple(GlyphCommand::Pop));
  g.push_back(GlyphCommand::Set(font, letter));
  return g;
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

// t1cmr.tbf: cmr10 by BYNAME in ec.enc: every code of ec.enc whose glyph
// cmr10.afm names sets that glyph of cmr10.
ExampleSpec T1Cmr() {
  ExampleSpec s;
  s.name = "t1cmr";
  s.vplName = "t1cmr.vpl";
  s.fontNames = {"cmr10"};
  s.headerFont = "cmr10";
  s.codingScheme = "EXTENDED TEX FONT ENCODING - LATIN";
  // COMPOSE: the letters of ec.enc with an accent of cmr10, by the
  // decomposition of their names (the i under the dotless i).
  struct Composed {
    const char* name;
    char base;
    const char* accent;
    bool below;
  };
  static const Composed kComposed[] = {
      {"Abreve", 'A', "breve", false}, {"Cacute", 'C', "acute", false},
      {"Ccaron", 'C', "caron", false}, {"Dcaron", 'D', "caron", false},
      {"Ecaron", 'E', "caron", false}, {"Gbreve", 'G', "breve", false},
      {"Lacute", 'L', "acute", false}, {"Lcaron", 'L', "caron", false},
      {"Nacute", 'N', "acute", false}, {"Ncaron", 'N', "caron", false},
      {"Ohungarumlaut", 'O', "hungarumlaut", false}, {"Racute", 'R', "acute", false},
      {"Rcaron", 'R', "caron", false}, {"Sacute", 'S', "acute", false},
      {"Scaron", 'S', "caron", false}, {"Scedilla", 'S', "cedilla", true},
      {"Tcaron", 'T', "caron", false}, {"Tcedilla", 'T', "cedilla", true},
      {"Uhungarumlaut", 'U', "hungarumlaut", false}, {"Uring", 'U', "ring", false},
      {"Ydieresis", 'Y', "dieresis", false}, {"Zacute", 'Z', "acute", false},
      {"Zcaron", 'Z', "caron", false}, {"Zdotaccent", 'Z', "dotaccent", false},
      {"Idotaccent", 'I', "dotaccent", false}, {"abreve", 'a', "breve", false},
      {"cacute", 'c', "acute", false}, {"ccaron", 'c', "caron", false},
      {"dcaron", 'd', "caron", false}, {"ecaron", 'e', "caron", false},
      {"gbreve", 'g', "breve", false}, {"lacute", 'l', "acute", false},
      {"lcaron", 'l', "caron", false}, {"nacute", 'n', "acute", false},
      {"ncaron", 'n', "caron", false}, {"ohungarumlaut", 'o', "hungarumlaut", false},
      {"racute", 'r', "acute", false}, {"rcaron", 'r', "caron", false},
      {"sacute", 's', "acute", false}, {"scaron", 's', "caron", false},
      {"scedilla", 's', "cedilla", true}, {"tcaron", 't', "caron", false},
      {"tcedilla", 't', "cedilla", true}, {"uhungarumlaut", 'u', "hungarumlaut", false},
      {"uring", 'u', "ring", false}, {"ydieresis", 'y', "dieresis", false},
      {"zacute", 'z', "acute", false}, {"zcaron", 'z', "caron", false},
      {"zdotaccent", 'z', "dotaccent", false}, {"Agrave", 'A', "grave", false},
      {"Aacute", 'A', "acute", false}, {"Acircumflex", 'A', "circumflex", false},
      {"Atilde", 'A', "tilde", false}, {"Adieresis", 'A', "dieresis", false},
      {"Aring", 'A', "ring", false}, {"Ccedilla", 'C', "cedilla", true},
      {"Egrave", 'E', "grave", false}, {"Eacute", 'E', "acute", false},
      {"Ecircumflex", 'E', "circumflex", false}, {"Edieresis", 'E', "dieresis", false},
      {"Igrave", 'I', "grave", false}, {"Iacute", 'I', "acute", false},
      {"Icircumflex", 'I', "circumflex", false}, {"Idieresis", 'I', "dieresis", false},
      {"Ntilde", 'N', "tilde", false}, {"Ograve", 'O', "grave", false},
      {"Oacute", 'O', "acute", false}, {"Ocircumflex", 'O', "circumflex", false},
      {"Otilde", 'O', "tilde", false}, {"Odieresis", 'O', "dieresis", false},
      {"Ugrave", 'U', "grave", false}, {"Uacute", 'U', "acute", false},
      {"Ucircumflex", 'U', "circumflex", false}, {"Udieresis", 'U', "dieresis", false},
      {"Yacute", 'Y', "acute", false}, {"agrave", 'a', "grave", false},
      {"aacute", 'a', "acute", false}, {"acircumflex", 'a', "circumflex", false},
      {"atilde", 'a', "tilde", false}, {"adieresis", 'a', "dieresis", false},
      {"aring", 'a', "ring", false}, {"ccedilla", 'c', "cedilla", true},
      {"egrave", 'e', "grave", false}, {"eacute", 'e', "acute", false},
      {"ecircumflex", 'e', "circumflex", false}, {"edieresis", 'e', "dieresis", false},
      {"igrave", 'i', "grave", false}, {"iacute", 'i', "acute", false},
      {"icircumflex", 'i', "circumflex", false}, {"idieresis", 'i', "dieresis", false},
      {"ntilde", 'n', "tilde", false}, {"ograve", 'o', "grave", false},
      {"oacute", 'o', "acute", false}, {"ocircumflex", 'o', "circumflex", false},
      {"otilde", 'o', "tilde", false}, {"odieresis", 'o', "dieresis", false},
      {"ugrave", 'u', "grave", false}, {"uacute", 'u', "acute", false},
      {"ucircumflex", 'u', "circumflex", false}, {"udieresis", 'u', "dieresis", false},
      {"yacute", 'y', "acute", false},
  };
  static const std::vector<std::string> ec = EncodingNames("ec.enc");
  static const std::map<std::string, int> cmr = AfmCodes("cmr10");
  for (const Composed& c : kComposed) {
    const int code = static_cast<int>(std::find(ec.begin(), ec.end(), c.name) - ec.begin());
    const int base = c.base == 'i' ? cmr.at("dotlessi") : c.base;
    s.composedOf[code] = {"cmr10", base};
  }
  s.glyph = [](int code, const SourceFonts& fonts) -> Glyph {
    const std::string& name = ec[static_cast<std::size_t>(code)];
    for (const Composed& c : kComposed)
      if (name == c.name)
        return AccentedLetter(fonts, "cmr10", c.base == 'i' ? cmr.at("dotlessi") : c.base,
                              cmr.at(c.accent), c.below);
    const auto it = cmr.find(name);
    return it == cmr.end() ? Glyph{} : Set("cmr10", it->second);
  };
  s.moveTolerance = 2.0L;  // TeX rounds the move to a scaled point, the spec does not
  // Seven heights raised to others (the table's CHARHT, in points).
  for (int c : {0275, 0276, 0370, 011, 053}) s.charHt[c] = 6.1508L;
  s.charHt[075] = 4.30555L;
  s.charHt[0330] = 7.5L;
  s.glyphName = [](int code) -> std::string {
    const std::string& name = ec[static_cast<std::size_t>(code)];
    return name == ".notdef" ? "" : name;
  };
  // In T1: cmr10's quote, dash and ffi ligatures give their EC codes.
  s.texLine = "``Affine''---office 1--2, World!";
  s.texCodes = {020, 'A', 036, 'n', 'e', 021, 026, 'o', 036, 'c', 'e', '1', 025, '2',
                ',', 'W', 'o', 'r', 'l', 'd', '!'};
  return s;
}

// oldstyle.tbf: cmr10 by 7TO7, its digits those of cmmi10 from zerooldstyle on.
ExampleSpec OldStyle() {
  ExampleSpec s;
  s.name = "oldstyle";
  s.vplName = "oldstyle.vpl";
  s.fontNames = {"cmr10", "cmmi10"};
  s.headerFont = "cmr10";
  s.glyph = [](int code, const SourceFonts& fonts) -> Glyph {
    static const int zero = AfmCodes("cmmi10").at("zerooldstyle");
    if (code >= '0' && code <= '9') return Set("cmmi10", zero + code - '0');
    return SevenBit(fonts, "cmr10", code);
  };
  // The proof sheet names the digits by cmmi10's names: the only font with names.
  s.glyphName = [](int code) -> std::string {
    static const char* const kDigits[] = {"zero", "one", "two",   "three", "four",
                                          "five", "six", "seven", "eight", "nine"};
    return code >= '0' && code <= '9' ? std::string(kDigits[code - '0']) + "oldstyle" : "";
  };
  s.texLine = "In 1984, 2025 and 367 days.";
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


// cmrt1.tbf: cmr10 by 7TO7, with the accented letters of T1 at their T1
// codes, each placed by TeX's \\accent rule (the cedillas under the
// middle of their letters), and four heights of cmr10 raised to others.
ExampleSpec CmrT1() {
  struct Composed {
    int code, base, accent;
    bool below;
  };
  static const Composed kLetters[] = {
      {0200, 'A', 025, false}, {0202, 'C', 023, false}, {0203, 'C', 024, false}, {0204, 'D', 024, false},
      {0205, 'E', 024, false}, {0207, 'G', 025, false}, {0210, 'L', 023, false}, {0213, 'N', 023, false},
      {0214, 'N', 024, false}, {0216, 'O', 0175, false}, {0217, 'R', 023, false}, {0220, 'R', 024, false},
      {0221, 'S', 023, false}, {0222, 'S', 024, false}, {0223, 'S', 030, true}, {0224, 'T', 024, false},
      {0225, 'T', 030, true}, {0226, 'U', 0175, false}, {0227, 'U', 027, false}, {0230, 'Y', 0177, false},
      {0231, 'Z', 023, false}, {0232, 'Z', 024, false}, {0233, 'Z', 0137, false}, {0235, 'I', 0137, false},
      {0240, 'a', 025, false}, {0242, 'c', 023, false}, {0243, 'c', 024, false}, {0245, 'e', 024, false},
      {0247, 'g', 025, false}, {0250, 'l', 023, false}, {0253, 'n', 023, false}, {0254, 'n', 024, false},
      {0256, 'o', 0175, false}, {0257, 'r', 023, false}, {0260, 'r', 024, false}, {0261, 's', 023, false},
      {0262, 's', 024, false}, {0263, 's', 030, true}, {0265, 't', 030, true}, {0266, 'u', 0175, false},
      {0267, 'u', 027, false}, {0270, 'y', 0177, false}, {0271, 'z', 023, false}, {0272, 'z', 024, false},
      {0273, 'z', 0137, false}, {0300, 'A', 022, false}, {0301, 'A', 023, false}, {0302, 'A', 0136, false},
      {0303, 'A', 0176, false}, {0304, 'A', 0177, false}, {0305, 'A', 027, false}, {0307, 'C', 030, true},
      {0310, 'E', 022, false}, {0311, 'E', 023, false}, {0312, 'E', 0136, false}, {0313, 'E', 0177, false},
      {0314, 'I', 022, false}, {0315, 'I', 023, false}, {0316, 'I', 0136, false}, {0317, 'I', 0177, false},
      {0321, 'N', 0176, false}, {0322, 'O', 022, false}, {0323, 'O', 023, false}, {0324, 'O', 0136, false},
      {0325, 'O', 0176, false}, {0326, 'O', 0177, false}, {0331, 'U', 022, false}, {0332, 'U', 023, false},
      {0333, 'U', 0136, false}, {0334, 'U', 0177, false}, {0335, 'Y', 023, false}, {0340, 'a', 022, false},
      {0341, 'a', 023, false}, {0342, 'a', 0136, false}, {0343, 'a', 0176, false}, {0344, 'a', 0177, false},
      {0345, 'a', 027, false}, {0347, 'c', 030, true}, {0350, 'e', 022, false}, {0351, 'e', 023, false},
      {0352, 'e', 0136, false}, {0353, 'e', 0177, false}, {0354, 020, 022, false}, {0355, 020, 023, false},
      {0356, 020, 0136, false}, {0357, 020, 0177, false}, {0361, 'n', 0176, false}, {0362, 'o', 022, false},
      {0363, 'o', 023, false}, {0364, 'o', 0136, false}, {0365, 'o', 0176, false}, {0366, 'o', 0177, false},
      {0371, 'u', 022, false}, {0372, 'u', 023, false}, {0373, 'u', 0136, false}, {0374, 'u', 0177, false},
      {0375, 'y', 023, false}};
  ExampleSpec s;
  s.name = "cmrt1";
  s.vplName = "cmrt1.vpl";
  s.fontNames = {"cmr10"};
  s.headerFont = "cmr10";
  for (const Composed& c : kLetters) s.composedOf[c.code] = {"cmr10", c.base};
  s.glyph = [](int code, const SourceFonts& fonts) -> Glyph {
    for (const Composed& c : kLetters)
      if (c.code == code) return AccentedLetter(fonts, "cmr10", c.base, c.accent, c.below);
    return SevenBit(fonts, "cmr10", code);
  };
  // TeX rounds the move to a scaled point, the spec does not.
  s.moveTolerance = 2.0L;
  s.charHt[034] = 6.1508L;
  s.charHt[037] = 7.5L;
  s.charHt[053] = 6.1508L;
  s.charHt[075] = 4.30555L;
  s.texLine = "\\char'307a m'\\char'351tonne: T\\char'351l\\char'351 \\char'334ber \\char'222koda";
  return s;
}

}  // namespace

const std::vector<ExampleSpec>& ExampleSpecs() {
  static const std::vector<ExampleSpec> kSpecs = {
      Hello(),  Romital(),  Ecvirt(),    Mathmix(),  T1Cmr(),
      OldStyle(), FontAt(), TwoCodes(), SmallCaps(), AddKerns(), CmrT1()};
  return kSpecs;
}

const ExampleSpec& SpecNamed(const std::string& name) {
  for (const ExampleSpec& s : ExampleSpecs())
    if (s.name == name) return s;
  throw std::runtime_error("no example " + name);
}

}  // namespace glymix_it
