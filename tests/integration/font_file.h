#pragma once
// A font as its property list (tftopl) or virtual property list (vftovp)
// shows it, with every dimension in points, and the ligature/kern pairs
// that TeX carries out with it.

#include <array>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "property_list.h"

namespace glymix_it {

// One command of a character's MAP, with SELECTFONT resolved: a SETCHAR
// names the font (by its FONTNAME) that is current when it is set.
struct GlyphCommand {
  enum Kind { SetChar, SetRule, MoveRight, MoveLeft, MoveUp, MoveDown, Push, Pop, Special };
  Kind kind = SetChar;
  std::string font;           // SetChar
  int code = 0;               // SetChar
  long double amount = 0.0L;  // moves in points; SetRule: the height
  long double width = 0.0L;   // SetRule

  static GlyphCommand Set(const std::string& font, int code);
  static GlyphCommand Move(Kind kind, long double points);
  static GlyphCommand Simple(Kind kind);
};
std::string Describe(const GlyphCommand& command);

struct CharInfo {
  bool present = false;
  long double wd = 0.0L, ht = 0.0L, dp = 0.0L, ic = 0.0L;  // points
  enum Larger { None, NextLarger, VarChar };
  Larger larger = None;
  int nextLarger = 0;
  int top = 0, mid = 0, bot = 0, rep = 0;  // 0: not given
  std::vector<GlyphCommand> map;            // virtual fonts only
};

// One LIGTABLE record as written.
struct LigRecord {
  enum Kind { Label, BoundaryLabel, Instruction, Stop, Skip };
  Kind kind = Label;
  int code = 0;         // Label: the character; Instruction: the right character; Skip: the count
  std::string op;       // Instruction: "KRN", "LIG", "/LIG", ... "/LIG/>>"
  int inserted = 0;     // LIG family: the inserted character
  long double kern = 0.0L;  // KRN: points
};

struct MapFontInfo {
  int number = 0;
  std::string name;
  std::optional<unsigned long> checksum;
  long double dsize = 0.0L;  // points
  long double at = 0.0L;     // points
};

struct FontFile {
  long double designSize = 10.0L;  // points (the property-list default)
  long double designUnits = 1.0L;
  std::string family;
  std::string codingScheme;
  std::optional<unsigned long> checksum;
  std::optional<int> boundaryChar;
  std::map<int, long double> fontDimen;  // parameter number -> points; SLANT as it stands
  std::array<CharInfo, 256> chars{};
  std::vector<LigRecord> ligTable;
  std::vector<MapFontInfo> mapFonts;

  // The value of a property-list dimension in points.
  long double Points(long double value) const { return value * designSize / designUnits; }
  // 2^-20 of the design size in points: the step of a TFM fix-word.
  long double FixWordStep() const;
};

// Reads a property list; throws std::runtime_error on what it cannot read.
FontFile ReadFontFile(const std::string& text);

// The FONTDIMEN parameter number of a property-list name ("QUAD" -> 6,
// "NUM1" and "DEFAULTRULETHICKNESS" -> 8); 0 for an unknown name.
int FontDimenNumber(const std::string& name);

// What TeX does for one pair of characters.
struct LigStep {
  std::string op;         // "KRN" or the LIG kind
  int inserted = -1;      // LIG family
  long double kern = 0.0L;  // KRN, points
};
std::string Describe(const LigStep& step);

constexpr int kBoundaryLabel = 256;  // the left code of the boundary program

// Every (left, right) pair for which the font has an instruction: each
// label's program followed as TeX follows it (labels passed, SKIP D n
// passing the next n instructions and the STOP and SKIP records among
// them, STOP ending it), the first instruction for a right character
// winning. The boundary program has the left code kBoundaryLabel.
std::map<std::pair<int, int>, LigStep> EffectivePairs(const FontFile& font);

}  // namespace glymix_it
