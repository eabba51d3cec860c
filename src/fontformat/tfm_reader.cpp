/*
 * Turns the bytes of a TFM file into a Font and refuses with a TfmError what breaks its rules.
 * ReadTfm first makes sure that the twelve lengths add up and that the bytes reach as far as they
 * state; WordReader relies on this, since it tests no bounds itself. Header and tables are then
 * read strictly in file order, because one running position is all that tells where a table
 * begins. Checks across tables wait until the last one is read. Lesser oddities go to Font::notes
 * and do not stop the read.
 */
#include "fontformat/tfm_reader.h"

#include <array>
#include <cstring>
#include <string>
#include <type_traits>

#include "fontformat/fix_word_text.h"
#include "fontformat/tfm_lig_program.h"

namespace glymix::tfm {
namespace {

// The bytes of the twelve lengths that open the file.
constexpr std::size_t kLengthBytes = 2 * kLengthCount;

const char* const kLengthNames[kLengthCount] = {"lf", "lh", "bc", "ec", "nw", "nh",
                                                "nd", "ni", "nl", "nk", "ne", "np"};

std::string Num(std::size_t n) { return std::to_string(n); }

// The twelve lengths, or the reason why they are none.
struct Lengths {
  std::array<int, kLengthCount> value{};
  std::string problem;  // empty: they add up
};

// Needs at least kLengthBytes bytes, which both callers test first. The first rule that fails sets
// `problem`, and later ones are not tried.
Lengths ReadLengths(std::span<const uint8_t> bytes) {
  Lengths l;
  for (int i = 0; i < kLengthCount; ++i) {
    const uint8_t high = bytes[static_cast<std::size_t>(2 * i)];
    // A high byte above 127 would be the sign bit of a 16-bit number, so an accepted length lies
    // in 0..32767.
    if (high > 127) {
      l.problem = i == kLf ? "its first byte is above 127, so it is no TFM file"
                           : std::string("its length ") + kLengthNames[i] + " is negative";
      return l;
    }
    l.value[i] = 256 * high + bytes[static_cast<std::size_t>(2 * i + 1)];
  }
  const auto& v = l.value;
  if (v[kLf] == 0) {
    l.problem = "it states a length of zero words";
  } else if (v[kLh] < 2) {
    // ReadHeader reads the checksum and the design size without asking, hence the two words.
    l.problem = "its header has " + Num(v[kLh]) + " words; it needs 2 at least";
  } else if (v[kBc] > v[kEc] + 1 || v[kEc] > 255) {
    // bc may be ec + 1, which means no characters at all: 1..0 gives a count of 0 - 1 + 1 = 0.
    l.problem = "its character codes " + Num(v[kBc]) + ".." + Num(v[kEc]) + " are no valid range";
  } else if (v[kNw] == 0 || v[kNh] == 0 || v[kNd] == 0 || v[kNi] == 0) {
    // CheckTable looks at table[0] without testing the size, so each of these needs one entry at
    // least.
    l.problem = "one of its width, height, depth and italic correction tables is empty";
  } else if (v[kNe] > 256) {
    l.problem = "it has " + Num(v[kNe]) + " extensible recipes, more than 256";
  } else {
    // Counted in words of four bytes: the lengths themselves take 24 bytes, hence the 6, and each
    // code from bc to ec takes one word. With lh 18, codes 65..90, nw 5, nh 3, nd 2, ni 1 and the
    // rest 0 the sum is 6 + 18 + 26 + 11 = 61.
    const int sum = 6 + v[kLh] + (v[kEc] - v[kBc] + 1) + v[kNw] + v[kNh] + v[kNd] + v[kNi] +
                    v[kNl] + v[kNk] + v[kNe] + v[kNp];
    if (sum != v[kLf])
      l.problem = "the lengths of its parts add up to " + Num(sum) +
                  " words, not to the " + Num(v[kLf]) + " it states";
  }
  return l;
}

// Reads the data words in file order.
class WordReader {
 public:
  explicit WordReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  // Takes four bytes, the highest first. The casts come before the shifts, as a byte of 128 or
  // more shifted by 24 as an int would reach the sign bit.
  uint32_t Word() {
    const std::size_t p = pos_;
    pos_ += 4;
    return (uint32_t{bytes_[p]} << 24) | (uint32_t{bytes_[p + 1]} << 16) |
           (uint32_t{bytes_[p + 2]} << 8) | bytes_[p + 3];
  }
  std::vector<FixWord> FixWords(int n) {
    std::vector<FixWord> out(static_cast<std::size_t>(n));
    // The cast takes the same bits as a signed number: 0xFFF00000 becomes -1048576, which is -1.0
    // with the 20 fraction bits of a fix_word.
    for (FixWord& w : out) w = static_cast<FixWord>(Word());
    return out;
  }
  // n words of four byte fields in file order (lig/kern steps, recipes),
  // copied as they stand.
  template <class Quad>
  std::vector<Quad> Quads(int n) {
    // Quad's fields must also stand in the order of the file's four bytes, which this assertion
    // cannot test.
    static_assert(sizeof(Quad) == 4 && std::is_trivially_copyable_v<Quad>);
    std::vector<Quad> out(static_cast<std::size_t>(n));
    // An empty vector may have a null data(), which memcpy must not get even for zero bytes.
    if (!out.empty()) std::memcpy(out.data(), bytes_.data() + pos_, 4 * out.size());
    pos_ += 4 * out.size();
    return out;
  }
  std::size_t pos() const { return pos_; }
  void Skip(std::size_t words) { pos_ += 4 * words; }

 private:
  std::span<const uint8_t> bytes_;
  std::size_t pos_ = kLengthBytes;
};

// A BCPL string of the header (a length byte, then text, in `size`
// bytes), mended as tftopl mends it: a length that does not fit leaves
// one character; parentheses become "/", codes outside " ".."~" become "?";
// letters go to upper case.
std::string HeaderString(const uint8_t* field, int size, const char* what,
                         std::vector<std::string>& notes) {
  int length = field[0];
  // The length byte is part of the field, so a field of 40 bytes holds 39 characters at most and a
  // length of 40 falls back to 1. This also keeps the loop below inside the field.
  if (length >= size) {
    notes.push_back(std::string("the ") + what + " is too long; only its first character is kept");
    length = 1;
  }
  bool paren = false, nonAscii = false;
  std::string text;
  for (int j = 1; j <= length; ++j) {
    uint8_t c = field[j];
    if (c == '(' || c == ')') {
      paren = true;
      c = '/';
    } else if (c < ' ' || c > '~') {
      nonAscii = true;
      c = '?';
    } else if (c >= 'a' && c <= 'z') {
      c = static_cast<uint8_t>(c - 'a' + 'A');
    }
    text += static_cast<char>(c);
  }
  if (paren) notes.push_back(std::string("a parenthesis in the ") + what + " is written \"/\"");
  if (nonAscii)
    notes.push_back(std::string("a code outside printable ASCII in the ") + what +
                    " is written \"?\"");
  return text;
}

FontType TypeOfScheme(const std::string& scheme) {
  // HeaderString has put the text in upper case, so "TeX math symbols" in the file matches too.
  // "TEX MATH ITALIC" passes the prefix but stays Vanilla.
  if (scheme.size() >= 11 && scheme.compare(0, 9, "TEX MATH ") == 0) {
    if (scheme.compare(9, 2, "SY") == 0) return FontType::MathSymbols;
    if (scheme.compare(9, 2, "EX") == 0) return FontType::MathExtension;
  }
  return FontType::Vanilla;
}

// All fix_words but the design size and SLANT lie strictly between -16
// and 16: their first byte is 0 or 255.
bool TooBig(FixWord w) {
  // With 20 fraction bits 16 is 0x01000000, the first value whose top byte is 1; 0x00FFFFFF, just
  // below it, passes. Small negative numbers have a top byte of 255.
  const uint32_t first = static_cast<uint32_t>(w) >> 24;
  return first != 0 && first != 255;
}

void CheckTable(const std::vector<FixWord>& table, const char* what) {
  // Kerns have no rule for entry 0, so ReadTfm checks them in a loop of its own.
  if (table[0] != 0) throw TfmError(std::string(what) + " 0 is not zero");
  for (std::size_t i = 0; i < table.size(); ++i)
    if (TooBig(table[i]))
      throw TfmError(std::string(what) + " " + Num(i) + " (" + FixWordText(table[i]) +
                     ") is not between -16 and 16");
}

void ReadHeader(WordReader& in, Font& f, int lh, std::span<const uint8_t> bytes) {
  const std::size_t start = in.pos();
  f.checksum = in.Word();
  f.designSize = static_cast<FixWord>(in.Word());
  const uint8_t* header = bytes.data() + start;
  if (f.designSize < 0) throw TfmError("its design size is negative");
  if (f.designSize < kFixUnity)
    throw TfmError("its design size " + FixWordText(f.designSize) + " is below 1 point");
  // The coding scheme needs words 2..11, the family 12..16, the face 17.
  if (lh >= kHeaderFamily) {
    // These fields are read by their offset from `header` and do not move the reader; Skip below
    // passes over them.
    f.codingScheme = HeaderString(header + kCodingSchemeByte, kCodingSchemeBytes,
                                  "coding scheme", f.notes);
    f.fontType = TypeOfScheme(*f.codingScheme);
    if (lh >= kHeaderFace)
      f.family = HeaderString(header + kFamilyByte, kFamilyBytes, "family", f.notes);
  }
  if (lh > kHeaderFace) {
    f.sevenBitSafe = header[kSevenBitSafeByte] >= kSevenBitSafeFlag;
    f.face = header[kFaceByte];
  }
  // The first two words are already read, hence the - 2. A header shorter than kHeaderWordsWritten
  // is skipped to its own end, and then the loop below adds nothing.
  in.Skip(static_cast<std::size_t>(kHeaderWordsWritten < lh ? kHeaderWordsWritten : lh) - 2);
  for (int i = kHeaderWordsWritten; i < lh; ++i) f.extraHeader.push_back(in.Word());
}

void CheckParameters(Font& f) {
  // Starts at 1 because the first parameter is SLANT, which has no limit; the message counts from
  // 1, hence i + 1.
  for (std::size_t i = 1; i < f.params.size(); ++i)
    if (TooBig(f.params[i]))
      throw TfmError("parameter " + Num(i + 1) + " (" + FixWordText(f.params[i]) +
                     ") is not between -16 and 16");
  const std::size_t np = f.params.size();
  if (f.fontType == FontType::MathSymbols && np != 22)
    f.notes.push_back("a math symbols font with " + Num(np) + " parameters, not 22");
  else if (f.fontType == FontType::MathExtension && np != 13)
    f.notes.push_back("a math extension font with " + Num(np) + " parameters, not 13");
}

// The steps tftopl writes (or writes as a comment) must name characters
// the font has, kerns it has, ligature kinds that exist: the map found the
// first that does not.
void CheckLigSteps(const Font& f, const LigProgramMap& map) {
  if (map.faultyStep < 0) return;
  const int nl = static_cast<int>(f.ligKern.size());
  const LigKernStep& s = f.ligKern[static_cast<std::size_t>(map.faultyStep)];
  const std::string step = "lig/kern step " + Num(static_cast<std::size_t>(map.faultyStep));
  switch (map.fault) {
    case StepFault::None: return;
    case StepFault::PointsBeyondEnd:
      throw TfmError(step + " points to step " + Num(s.Address()) + ", beyond the program's " +
                     Num(nl) + " steps");
    case StepFault::KernsWithMissing:
      throw TfmError(step + " kerns with character " + OctalCode(s.next) +
                     ", which the font does not have");
    case StepFault::KernBeyondTable:
      throw TfmError(step + " uses kern " + Num(s.KernIndex()) + " of " + Num(f.kerns.size()));
    case StepFault::LigWithMissing:
      throw TfmError(step + " is a ligature with character " + OctalCode(s.next) +
                     ", which the font does not have");
    case StepFault::MakesMissing:
      throw TfmError(step + " makes character " + OctalCode(s.remainder) +
                     ", which the font does not have");
    case StepFault::UnknownLigOp:
      throw TfmError(step + " has the unknown ligature op code " + Num(s.op));
  }
}

void CheckLigKern(Font& f, LigProgramMap& map) {
  if (!f.ligKern.empty() && f.ligKern.front().skip == kBoundaryFlag) f.boundaryChar = f.ligKern.front().next;
  map = MapLigProgram(f);
  // Faulty steps throw first, so the search for loops gets only a program in which the map found
  // no fault.
  CheckLigSteps(f, map);
  if (const auto loop = FindLigatureLoop(f, map)) {
    const std::string left =
        loop->first == kBoundaryCode ? std::string("the boundary") : OctalCode(loop->first);
    throw TfmError("its ligatures for " + left + " followed by " + OctalCode(loop->second) +
                   " never end");
  }
}

void CheckRecipes(const Font& f) {
  for (std::size_t r = 0; r < f.recipes.size(); ++r) {
    const ExtensibleRecipe& e = f.recipes[r];
    const uint8_t pieces[4] = {e.top, e.mid, e.bot, e.rep};
    // d == 3 is the repeated piece: a zero there means character 0, which the font must have.
    for (int d = 0; d < 4; ++d) {
      // A zero top, middle or bottom piece is absent; the repeated piece
      // is always there.
      if (pieces[d] == 0 && d < 3) continue;
      if (!f.Exists(pieces[d]))
        throw TfmError("extensible recipe " + Num(r) + " uses character " + OctalCode(pieces[d]) +
                       ", which the font does not have");
    }
  }
}

void CheckCharacters(const Font& f) {
  for (int c = f.bc; c <= f.ec; ++c) {
    if (!f.Exists(c)) continue;
    const CharInfo& info = f.Info(c);
    // Made only for a message: the check runs over every character.
    auto ch = [c] { return "character " + OctalCode(c); };
    // One test for the usual case; the separate ones run only when it fails, to name the first
    // index that is too large.
    const bool inTables = info.widthIndex < f.widths.size() && info.heightIndex < f.heights.size() &&
                          info.depthIndex < f.depths.size() && info.italicIndex < f.italics.size();
    auto index = [&](int i, std::size_t size, const char* what) {
      if (static_cast<std::size_t>(i) >= size)
        throw TfmError(ch() + " has " + what + " index " + Num(static_cast<std::size_t>(i)) +
                       " of " + Num(size));
    };
    if (!inTables) {
      index(info.widthIndex, f.widths.size(), "width");
      index(info.heightIndex, f.heights.size(), "height");
      index(info.depthIndex, f.depths.size(), "depth");
      index(info.italicIndex, f.italics.size(), "italic correction");
    }
    if (info.tag == Tag::List) {
      // With 10 -> 20 -> 30 -> 10 the walks from 10 and 20 stop at once, at a larger code. The
      // walk from 30 passes 10 and 20, comes back to 30 and throws.
      int r = info.remainder;
      if (!f.Exists(r))
        throw TfmError(ch() + " has the next larger character " + OctalCode(r) +
                       ", which the font does not have");
      // The chain is checked at its largest code, as tftopl does.
      for (int steps = 0; r < c && f.Exists(r) && f.Info(r).tag == Tag::List && steps < 256; ++steps)
        r = f.Info(r).remainder;
      if (r == c) throw TfmError("the next larger characters of " + ch() + " run in a cycle");
    } else if (info.tag == Tag::Ext) {
      index(info.remainder, f.recipes.size(), "extensible recipe");
    }
  }
}

}  // namespace

bool LooksLikeTfm(std::span<const uint8_t> bytes) {
  // The size test must come first, because ReadLengths reads all the length bytes. Whether the
  // file is as long as they state is not asked here.
  return bytes.size() >= kLengthBytes && ReadLengths(bytes).problem.empty();
}

Font ReadTfm(std::span<const uint8_t> bytes) {
  LigProgramMap program;
  return ReadTfm(bytes, program);
}

// CheckLigKern assigns `program`. If an earlier check throws, it keeps what the caller had in it;
// if a lig/kern check throws, it may already hold the new map.
Font ReadTfm(std::span<const uint8_t> bytes, LigProgramMap& program) {
  if (bytes.empty()) throw TfmError("the file is empty");
  // Asked before the size, so that a short file of another kind is called no TFM rather than cut
  // short.
  if (bytes[0] > 127) throw TfmError("its first byte is above 127, so it is no TFM file");
  if (bytes.size() < kLengthBytes)
    throw TfmError("it is cut short: " + Num(bytes.size()) +
                   " bytes, too few for the twelve lengths that open a TFM file");
  const Lengths lengths = ReadLengths(bytes);
  // Lengths that make no sense are the first sign of a file that is no TFM.
  if (!lengths.problem.empty())
    throw TfmError(lengths.problem + ": a damaged file or no TFM file at all");
  const auto& v = lengths.value;
  const std::size_t size = 4 * static_cast<std::size_t>(v[kLf]);
  // All later reads depend on this test: the parts add up to lf words, so the last table ends at
  // byte 4 * lf.
  if (bytes.size() < size)
    throw TfmError("it is cut short: " + Num(bytes.size()) + " of the " + Num(size) +
                   " bytes its lengths state");

  Font f;
  f.lengths = v;
  if (bytes.size() > size)
    f.notes.push_back(Num(bytes.size() - size) + (bytes.size() - size == 1 ? " byte" : " bytes") +
                      " after the " + Num(size) + " that its lengths state are not read");
  WordReader in(bytes);
  ReadHeader(in, f, v[kLh], bytes);
  f.bc = v[kBc];
  f.ec = v[kEc];
  f.chars.resize(static_cast<std::size_t>(v[kEc] - v[kBc] + 1));
  for (CharInfo& info : f.chars) {
    // One word packs six fields of 8, 4, 4, 6, 2 and 8 bits from the top. 0x05210D41 gives width
    // 5, height 2, depth 1, italic 3, tag 1 and remainder 65.
    const uint32_t w = in.Word();
    info.widthIndex = static_cast<uint8_t>(w >> 24);
    info.heightIndex = static_cast<uint8_t>((w >> 20) & 15);
    info.depthIndex = static_cast<uint8_t>((w >> 16) & 15);
    info.italicIndex = static_cast<uint8_t>((w >> 10) & 63);
    info.tag = static_cast<Tag>((w >> 8) & 3);
    info.remainder = static_cast<uint8_t>(w & 0xFF);
  }
  f.widths = in.FixWords(v[kNw]);
  f.heights = in.FixWords(v[kNh]);
  f.depths = in.FixWords(v[kNd]);
  f.italics = in.FixWords(v[kNi]);
  f.ligKern = in.Quads<LigKernStep>(v[kNl]);
  f.kerns = in.FixWords(v[kNk]);
  f.recipes = in.Quads<ExtensibleRecipe>(v[kNe]);
  f.params = in.FixWords(v[kNp]);

  // The checks, in tftopl's order.
  CheckParameters(f);
  CheckTable(f.widths, "width");
  CheckTable(f.heights, "height");
  CheckTable(f.depths, "depth");
  CheckTable(f.italics, "italic correction");
  for (std::size_t i = 0; i < f.kerns.size(); ++i)
    if (TooBig(f.kerns[i]))
      throw TfmError("kern " + Num(i) + " (" + FixWordText(f.kerns[i]) +
                     ") is not between -16 and 16");
  CheckLigKern(f, program);
  CheckRecipes(f);
  CheckCharacters(f);
  return f;
}

}  // namespace glymix::tfm
