/*
 * Turns a property list into a FontFile with its dimensions in points, and works out from the
 * ligature table which step applies to each character pair. ReadFontFile parses the text into
 * nodes, settles the design size and units, then walks the nodes again; LIGTABLE and MAP nodes are
 * set aside and read last, since a MAP needs the full list of declared fonts. EffectivePairs works
 * later, on the finished table alone. Unknown MAP commands and LIGTABLE records throw, whereas
 * unknown properties elsewhere are passed over.
 */
#include "font_file.h"

#include <cmath>
#include <sstream>
#include <stdexcept>

namespace glymix_it {

GlyphCommand GlyphCommand::Set(const std::string& font, int code) {
  GlyphCommand c;
  c.kind = SetChar;
  c.font = font;
  c.code = code;
  return c;
}

// The kind is not checked and width stays 0, so this suits only commands with a single dimension;
// ReadMap fills both dimensions of a rule itself.
GlyphCommand GlyphCommand::Move(Kind kind, long double points) {
  GlyphCommand c;
  c.kind = kind;
  c.amount = points;
  return c;
}

GlyphCommand GlyphCommand::Simple(Kind kind) {
  GlyphCommand c;
  c.kind = kind;
  return c;
}

// A rule prints its height before its width. Streams show six significant digits by default, so
// two commands that differ by less can read the same here.
std::string Describe(const GlyphCommand& command) {
  std::ostringstream out;
  switch (command.kind) {
    case GlyphCommand::SetChar: out << "SETCHAR " << command.font << " " << command.code; break;
    case GlyphCommand::SetRule: out << "SETRULE " << static_cast<double>(command.amount) << " "
                                    << static_cast<double>(command.width); break;
    case GlyphCommand::MoveRight: out << "MOVERIGHT " << static_cast<double>(command.amount) << "pt"; break;
    case GlyphCommand::MoveLeft: out << "MOVELEFT " << static_cast<double>(command.amount) << "pt"; break;
    case GlyphCommand::MoveUp: out << "MOVEUP " << static_cast<double>(command.amount) << "pt"; break;
    case GlyphCommand::MoveDown: out << "MOVEDOWN " << static_cast<double>(command.amount) << "pt"; break;
    case GlyphCommand::Push: out << "PUSH"; break;
    case GlyphCommand::Pop: out << "POP"; break;
    case GlyphCommand::Special: out << "SPECIAL"; break;
  }
  return out.str();
}

// The inserted character is printed as its decimal code, so an inserted r reads "inserting 114".
std::string Describe(const LigStep& step) {
  std::ostringstream out;
  out << step.op;
  if (step.op == "KRN") out << " " << static_cast<double>(step.kern) << "pt";
  else out << " inserting " << step.inserted;
  return out.str();
}

// ldexp yields an exact power of two. At the default design size of 10 points the step is
// 10/1048576, about 0.0000095 points.
long double FontFile::FixWordStep() const { return designSize * std::ldexp(1.0L, -20); }

int FontDimenNumber(const std::string& name) {
  // Numbers 8 to 13 have two names each, because math symbol and math extension fonts use these
  // parameters differently. Keying by name lets both stand side by side; the table could not be
  // turned round without losing one of them.
  static const std::map<std::string, int> kNumbers = {
      {"SLANT", 1},          {"SPACE", 2},          {"STRETCH", 3},        {"SHRINK", 4},
      {"XHEIGHT", 5},        {"QUAD", 6},           {"EXTRASPACE", 7},     {"NUM1", 8},
      {"DEFAULTRULETHICKNESS", 8}, {"NUM2", 9},     {"BIGOPSPACING1", 9},  {"NUM3", 10},
      {"BIGOPSPACING2", 10}, {"DENOM1", 11},        {"BIGOPSPACING3", 11}, {"DENOM2", 12},
      {"BIGOPSPACING4", 12}, {"SUP1", 13},          {"BIGOPSPACING5", 13}, {"SUP2", 14},
      {"SUP3", 15},          {"SUB1", 16},          {"SUB2", 17},          {"SUPDROP", 18},
      {"SUBDROP", 19},       {"DELIM1", 20},        {"DELIM2", 21},        {"AXISHEIGHT", 22}};
  // Parameter numbers start at 1, which leaves 0 free to mean unknown; ReadFontFile relies on this
  // to drop such entries.
  auto it = kNumbers.find(name);
  return it == kNumbers.end() ? 0 : it->second;
}

namespace {

// The spelling must match exactly, since ReadLigTable stores it unchanged as the op that later
// appears in a LigStep.
bool IsLigKind(const std::string& name) {
  return name == "LIG" || name == "/LIG" || name == "/LIG>" || name == "LIG/" || name == "LIG/>" ||
         name == "/LIG/" || name == "/LIG/>" || name == "/LIG/>>";
}

// Reads the commands of a MAP; `first` is the font current at its start.
std::vector<GlyphCommand> ReadMap(const PlNode& map, const FontFile& font) {
  // Needs font.mapFonts to be complete. If two MAPFONTs share a number, the later name replaces
  // the earlier one.
  std::map<int, std::string> names;
  for (const MapFontInfo& f : font.mapFonts) names[f.number] = f.name;
  // A MAP that sets characters before any SELECTFONT uses the first declared font, whatever its
  // number. Without declared fonts the name is empty.
  std::string current = font.mapFonts.empty() ? std::string() : font.mapFonts.front().name;
  std::vector<GlyphCommand> commands;
  for (const PlNode& c : map.children) {
    std::size_t i = 0;
    if (c.name == "SELECTFONT") {
      const long n = static_cast<long>(TakeReal(c.words, i));
      auto it = names.find(static_cast<int>(n));
      if (it == names.end()) throw std::runtime_error("MAP selects an undeclared font");
      // SELECTFONT only changes this state and adds no command, so the result can be shorter than
      // the MAP. PUSH and POP leave the font alone, as they do in DVI.
      current = it->second;
    } else if (c.name == "SETCHAR") {
      commands.push_back(GlyphCommand::Set(current, TakeCharCode(c.words, i)));
    } else if (c.name == "SETRULE") {
      GlyphCommand rule = GlyphCommand::Simple(GlyphCommand::SetRule);
      // The height is written before the width, and both calls advance the same index, so these
      // two lines must keep their order.
      rule.amount = font.Points(TakeReal(c.words, i));
      rule.width = font.Points(TakeReal(c.words, i));
      commands.push_back(rule);
    } else if (c.name == "MOVERIGHT" || c.name == "MOVELEFT" || c.name == "MOVEUP" ||
               c.name == "MOVEDOWN") {
      const GlyphCommand::Kind kind = c.name == "MOVERIGHT" ? GlyphCommand::MoveRight
                                      : c.name == "MOVELEFT" ? GlyphCommand::MoveLeft
                                      : c.name == "MOVEUP"   ? GlyphCommand::MoveUp
                                                             : GlyphCommand::MoveDown;
      commands.push_back(GlyphCommand::Move(kind, font.Points(TakeReal(c.words, i))));
    } else if (c.name == "PUSH") {
      commands.push_back(GlyphCommand::Simple(GlyphCommand::Push));
    } else if (c.name == "POP") {
      commands.push_back(GlyphCommand::Simple(GlyphCommand::Pop));
    } else if (c.name == "SPECIAL" || c.name == "SPECIALHEX") {
      // Only the presence of a special is recorded; its text or hex digits are dropped.
      commands.push_back(GlyphCommand::Simple(GlyphCommand::Special));
    } else if (c.name != "COMMENT") {
      throw std::runtime_error("unknown MAP command " + c.name);
    }
  }
  return commands;
}

// Fills one entry of font.chars, but only notes a MAP instead of reading it. maps and mapCodes
// grow together, so entry k of one belongs to entry k of the other.
void ReadCharacter(const PlNode& node, FontFile& font, std::vector<const PlNode*>& maps,
                   std::vector<int>& mapCodes) {
  std::size_t i = 0;
  const int code = TakeCharCode(node.words, i);
  CharInfo& ch = font.chars[code];
  ch.present = true;
  for (const PlNode& p : node.children) {
    std::size_t j = 0;
    if (p.name == "CHARWD") ch.wd = font.Points(TakeReal(p.words, j));
    else if (p.name == "CHARHT") ch.ht = font.Points(TakeReal(p.words, j));
    else if (p.name == "CHARDP") ch.dp = font.Points(TakeReal(p.words, j));
    else if (p.name == "CHARIC") ch.ic = font.Points(TakeReal(p.words, j));
    else if (p.name == "NEXTLARGER") {
      ch.larger = CharInfo::NextLarger;
      ch.nextLarger = TakeCharCode(p.words, j);
    } else if (p.name == "VARCHAR") {
      ch.larger = CharInfo::VarChar;
      for (const PlNode& piece : p.children) {
        std::size_t k = 0;
        if (piece.name == "TOP") ch.top = TakeCharCode(piece.words, k);
        else if (piece.name == "MID") ch.mid = TakeCharCode(piece.words, k);
        else if (piece.name == "BOT") ch.bot = TakeCharCode(piece.words, k);
        else if (piece.name == "REP") ch.rep = TakeCharCode(piece.words, k);
      }
    } else if (p.name == "MAP") {
      // Points into the caller's node tree, which must therefore stay alive and unmoved until the
      // MAPs are read.
      maps.push_back(&p);
      mapCodes.push_back(code);
    }
  }
}

// Appends to font.ligTable, so several LIGTABLEs form one continuous sequence in file order, and a
// program without a STOP would run on into the next table.
void ReadLigTable(const PlNode& node, FontFile& font) {
  for (const PlNode& r : node.children) {
    LigRecord rec;
    std::size_t i = 0;
    if (r.name == "LABEL") {
      // The boundary word is tested first because it is no character code and must not reach
      // TakeCharCode.
      if (!r.words.empty() && (r.words[0] == "BOUNDARYCHAR" || r.words[0] == "BCHAR")) {
        rec.kind = LigRecord::BoundaryLabel;
      } else {
        rec.kind = LigRecord::Label;
        rec.code = TakeCharCode(r.words, i);
      }
    } else if (r.name == "STOP") {
      rec.kind = LigRecord::Stop;
    } else if (r.name == "SKIP") {
      rec.kind = LigRecord::Skip;
      rec.code = static_cast<int>(TakeReal(r.words, i));
    } else if (r.name == "KRN") {
      rec.kind = LigRecord::Instruction;
      rec.op = "KRN";
      // The right character comes first and the kern after it, both taken through the same index.
      rec.code = TakeCharCode(r.words, i);
      rec.kern = font.Points(TakeReal(r.words, i));
    } else if (IsLigKind(r.name)) {
      rec.kind = LigRecord::Instruction;
      rec.op = r.name;
      rec.code = TakeCharCode(r.words, i);
      rec.inserted = TakeCharCode(r.words, i);
    } else if (r.name == "COMMENT") {
      // Leaves before the push_back; otherwise the untouched rec would enter the table as a label
      // for character 0.
      continue;
    } else {
      throw std::runtime_error("unknown LIGTABLE record " + r.name);
    }
    font.ligTable.push_back(rec);
  }
}

}  // namespace

FontFile ReadFontFile(const std::string& text) {
  const std::vector<PlNode> nodes = ParsePropertyList(text);
  FontFile font;
  // The units come first: every dimension depends on them.
  for (const PlNode& n : nodes) {
    std::size_t i = 0;
    if (n.name == "DESIGNSIZE") font.designSize = TakeReal(n.words, i);
    else if (n.name == "DESIGNUNITS") font.designUnits = TakeReal(n.words, i);
  }
  // These pointers refer to elements of nodes, which is const and outlives both loops at the end.
  std::vector<const PlNode*> ligTables;
  std::vector<const PlNode*> maps;
  std::vector<int> mapCodes;
  for (const PlNode& n : nodes) {
    std::size_t i = 0;
    if (n.name == "FAMILY") font.family = n.Text();
    else if (n.name == "CODINGSCHEME") font.codingScheme = n.Text();
    else if (n.name == "CHECKSUM") font.checksum = TakeUnsigned(n.words, i);
    else if (n.name == "BOUNDARYCHAR") font.boundaryChar = TakeCharCode(n.words, i);
    else if (n.name == "FONTDIMEN") {
      for (const PlNode& p : n.children) {
        std::size_t j = 0;
        int number = FontDimenNumber(p.name);
        // PARAMETER carries its number as its first value. In "D 9 R 500" this call takes 9 and
        // moves j on, so that the read below gets 500.
        if (p.name == "PARAMETER") number = static_cast<int>(TakeReal(p.words, j));
        if (number <= 0) continue;
        const long double v = TakeReal(p.words, j);
        // Slant, parameter 1, is a ratio and not a length, so scaling it by the design size would
        // falsify it.
        font.fontDimen[number] = number == 1 ? v : font.Points(v);
      }
    } else if (n.name == "MAPFONT") {
      MapFontInfo f;
      f.number = static_cast<int>(TakeReal(n.words, i));
      f.dsize = 0.0L;
      for (const PlNode& p : n.children) {
        std::size_t j = 0;
        if (p.name == "FONTNAME") f.name = p.Text();
        else if (p.name == "FONTCHECKSUM") f.checksum = TakeUnsigned(p.words, j);
        else if (p.name == "FONTDSIZE") f.dsize = TakeReal(p.words, j);
        else if (p.name == "FONTAT") f.at = font.Points(TakeReal(p.words, j));
      }
      font.mapFonts.push_back(f);
    } else if (n.name == "LIGTABLE") {
      ligTables.push_back(&n);
    } else if (n.name == "CHARACTER") {
      ReadCharacter(n, font, maps, mapCodes);
    }
  }
  for (const PlNode* t : ligTables) ReadLigTable(*t, font);
  // Runs after the walk so that a MAPFONT placed behind a CHARACTER still counts. Of several MAPs
  // for one character the last one stays.
  for (std::size_t k = 0; k < maps.size(); ++k) font.chars[mapCodes[k]].map = ReadMap(*maps[k], font);
  return font;
}

std::map<std::pair<int, int>, LigStep> EffectivePairs(const FontFile& font) {
  std::map<std::pair<int, int>, LigStep> pairs;
  // Indexes 0 to 255 are characters, and 256 is kBoundaryLabel.
  std::vector<bool> seen(257, false);
  const std::vector<LigRecord>& t = font.ligTable;
  for (std::size_t start = 0; start < t.size(); ++start) {
    if (t[start].kind != LigRecord::Label && t[start].kind != LigRecord::BoundaryLabel) continue;
    const int left = t[start].kind == LigRecord::Label ? t[start].code : kBoundaryLabel;
    if (seen[left]) continue;  // TeX knows one program per character
    seen[left] = true;
    bool passing = false;   // inside a SKIP's range, or behind its last skipped instruction
    int toSkip = 0;
    // Each label walks the table afresh from its own position, which is how labels in a row come
    // to share one program. The end of the table ends a program just as STOP does.
    for (std::size_t k = start + 1; k < t.size(); ++k) {
      const LigRecord& r = t[k];
      // Tested before the skip state, so a label inside a skipped range neither uses up the count
      // nor ends the range.
      if (r.kind == LigRecord::Label || r.kind == LigRecord::BoundaryLabel) continue;
      if (passing) {
        if (r.kind != LigRecord::Instruction) continue;
        // After the last counted instruction passing stays true until another instruction arrives,
        // so a STOP in between is ignored. With SKIP 1 before y, STOP, w: y lowers the count to 0,
        // STOP is passed, and w clears the flag and is recorded.
        if (toSkip > 0) {
          --toSkip;
          continue;
        }
        passing = false;
      }
      if (r.kind == LigRecord::Stop) break;
      if (r.kind == LigRecord::Skip) {
        toSkip = r.code;
        // A count of 0 must leave passing false, or a STOP right after it would be ignored.
        passing = r.code > 0;
        continue;
      }
      LigStep step;
      step.op = r.op;
      if (r.op == "KRN") step.kern = r.kern;
      else step.inserted = r.inserted;
      // emplace leaves an existing entry alone, which makes the first instruction for a pair win;
      // assigning through operator[] would let the last one win.
      pairs.emplace(std::make_pair(left, r.code), step);
    }
  }
  return pairs;
}

}  // namespace glymix_it
