/*
 * Turns a font model into the text of a virtual property list: title, header properties, mapped
 * fonts, ligature/kern table, then characters. WriteVplText makes one VplWriter per call, and its
 * pieces all end up in a single VplText. EndLine notes where each line stops, and WriteVplLines
 * later cuts the text at those offsets for a LineSink. Character codes and reals pass through two
 * memos, codes_ and reals_, that live as long as the writer. The model is only read, so its slots,
 * joined lists and characters must be ready beforehand.
 */
#include "output/vpl_writer.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "base/number_format.h"
#include "base/property_names.h"
#include "base/text_format.h"
#include "model/dvi_walk.h"
#include "model/lig_record_text.h"
#include "model/vocabulary.h"
#include "output/composite_text.h"

namespace glymix {
namespace {

// FormatReal's texts of the values written so far: a VPL gives the same
// kerns over and over, and a look-up costs a fraction of a conversion.
class RealTexts {
 public:
  // An open-addressing look-up: the hash gives the first slot, and up to kProbes slots from there
  // are tried, wrapping from 1023 to 0. Entries are never removed, so the first free slot proves
  // that x is not kept yet.
  void Append(long double x, VplText& out) {
    // A NaN never equals itself, so a kept one could not be found again and would only use up
    // slots.
    if (!std::isfinite(x)) {
      out.Put(FormatReal(x));
      return;
    }
    std::size_t slot = Hash(x);
    for (int probe = 0; probe < kProbes; ++probe, slot = (slot + 1) % kSlots) {
      Entry& e = slots_[slot];
      if (e.size == 0) {
        const std::string text = FormatReal(x);
        // A text of more than 31 bytes is written but not kept. Its slot stays free, and the value
        // is converted afresh the next time.
        if (text.size() <= sizeof e.text) {
          e.value = x;
          e.size = static_cast<uint8_t>(text.size());
          std::memcpy(e.text, text.data(), text.size());
        }
        out.Put(text);
        return;
      }
      // Equal values have one text (0 and -0 alike are "0.0").
      if (e.value == x) {
        // All 31 bytes are copied, but the text grows by e.size only; the next piece overwrites
        // the surplus.
        out.PutPadded(e.text, e.size);
        return;
      }
    }
    out.Put(FormatReal(x));  // a crowded neighbourhood: not kept
  }

 private:
  static constexpr std::size_t kSlots = 1024;
  static constexpr int kProbes = 8;
  struct Entry {
    long double value = 0.0L;
    uint8_t size = 0;  // 0: a free slot
    char text[31];
  };

  static std::size_t Hash(long double x) {
    // Equal long doubles give equal doubles (but for the sign of 0,
    // which only costs a second entry).
    const double d = static_cast<double>(x);
    uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    // The shift leaves the top 10 of 64 bits, 0 to 1023, which is just the index range of slots_.
    // A change to kSlots needs a matching shift.
    return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> 54);  // 10 bits
  }

  std::array<Entry, kSlots> slots_{};
};

// Writes a model that is ready for output (PrepareOutput ran on it) into
// one text, piece by piece.
class VplWriter {
 public:
  VplWriter(const FontModel& model, const DateTime& now, VplText& out)
      : m_(model), s_(model.settings), now_(now), out_(out) {}
  void Write();

 private:
  void Put(std::string_view text) { out_.Put(text); }
  void Put(char c) { out_.Put(c); }
  void EndLine() { out_.EndLine(); }
  // "(NAME ": a property opened, its value to follow.
  void Open(std::string_view name) {
    Put('(');
    Put(name);
    Put(' ');
  }
  // A character code as OUTPUT's forms write it.
  void Code(uint8_t c) {
    // Each code is formatted once per writer, so CharCode must give the same text for c throughout
    // a run. The text brings its own type letter; callers therefore put no "D " or "O " before it.
    // For "C A" all 8 bytes are copied and the text grows by 3.
    CodeText& code = codes_[c];
    if (code.size == 0) {
      const std::string text = s_.CharCode(c);  // "C A", "O 101", "D 065", "H 41"
      code.size = static_cast<uint8_t>(text.copy(code.text, sizeof code.text));
    }
    out_.PutPadded(code.text, code.size);
  }
  void Real(long double x) { reals_.Append(x, out_); }
  // "   (NAME R x)" and the like: a line of one real.
  void RealLine(std::string_view indent, const char* name, long double x) {
    Put(indent);
    Open(name);
    Put("R ");
    Real(x);
    Put(')');
    EndLine();
  }
  void WriteTitle();
  void WriteFace();
  void WriteFontDimen();
  void WriteMapFonts();
  void WriteLigRecord(const LigRecord& r);
  void WriteLigRecords(const LigList& list);
  void WriteLigTable();
  void WriteDviCommands(const VirtualChar& e);
  void WriteLarger(const VirtualChar& e);
  void PushLine(const VirtualChar& e);
  void PopLine(const VirtualChar& e);
  void SetText(const VirtualChar& e);
  void WriteCharacter(uint8_t code, const VirtualChar& e);

  const FontModel& m_;
  const RunSettings& s_;
  const DateTime& now_;
  VplText& out_;
  struct CodeText {
    char text[8];
    uint8_t size = 0;  // 0: not written yet
  };
  std::array<CodeText, 256> codes_{};
  RealTexts reals_;
};

constexpr std::string_view kIndent1 = "   ";
constexpr std::string_view kIndent2 = "      ";

void VplWriter::WriteTitle() {
  if (s_.vTitle.empty()) return;
  Open(property::kVtitle);
  Put(s_.vTitle);
  Put(' ');
  EndLine();
  // The VTITLE property is still open here: the date goes inside it in parentheses of its own, and
  // the last line closes it.
  Put("   (");
  Put(DateText(now_));
  Put(')');
  EndLine();
  Put("   )");
  EndLine();
}

void VplWriter::WriteFace() {
  const int face = s_.header.data.face;
  Open(property::kFace);
  // Faces 0 to 17 index kFaceCodes; this bound must not exceed that table. Anything above is
  // written as an octal byte, so face 18 comes out as octal 22.
  if (face <= 17) {
    Put("F ");
    Put(kFaceCodes[face]);
  } else {
    Put("O ");
    Put(FormatOct3(static_cast<uint8_t>(face & 0xFF)));
  }
  Put(')');
  EndLine();
}

void VplWriter::WriteFontDimen() {
  if (!s_.fontDimenGiven) return;
  Put('(');
  Put(property::kFontDimen);
  EndLine();
  for (int k : kFontDimenWriteOrder) {
    const long double value = s_.header.fontDimen[k];
    // Parameters up to 7 are written even when they are 0; those above 7 appear only with a value.
    if (k > 7 && value == 0.0L) continue;
    RealLine(kIndent1, FontDimenVplName(k), value);
  }
  Put("   )");
  EndLine();
}

void VplWriter::WriteMapFonts() {
  const HeaderData& h = s_.header.data;
  for (int n = 0; n <= kMaxFont; ++n) {
    const FontSlot& slot = m_.slots[static_cast<std::size_t>(n)];
    // Skipping a slot does not renumber the others: n stays the slot's own index, which is the
    // number the SELECTFONT lines of the characters refer to.
    if (!slot.defined || !slot.used) continue;
    Open(property::kMapFont);
    Put("D ");
    Put(FormatInt(n));
    EndLine();
    Put(kIndent1);
    Open(property::kFontName);
    Put(SplitFileName(slot.fontName).name);
    Put(')');
    EndLine();
    if (!slot.fontArea.empty()) {
      Put(kIndent1);
      Open(property::kFontArea);
      Put(slot.fontArea);
      Put(')');
      EndLine();
    }
    // FONTAT is written only when MapFontAt gives a value, which it works out from the slot and
    // the header of the virtual font.
    if (const std::optional<long double> at = MapFontAt(slot, h))
      RealLine(kIndent1, property::kFontAt, *at);
    Put(kIndent1);
    Open(property::kFontChecksum);
    Put("O ");
    Put(FormatUnsigned(slot.checksum, 8));
    Put(')');
    EndLine();
    RealLine(kIndent1, property::kFontDsize, slot.designSize);
    Put("   )");
    EndLine();
  }
}

// A record as LigRecordText gives it ("(KRN C A R -0.5)"), indented.
void VplWriter::WriteLigRecord(const LigRecord& r) {
  // The writer's own pieces: codes and reals from what it wrote before.
  struct RecordOut {
    VplWriter& w;
    void Put(std::string_view piece) { w.Put(piece); }
    void Code(uint8_t c) { w.Code(c); }
    void Real(long double x) { w.Real(x); }
  } out{*this};
  Put(kIndent1);
  PutLigRecordText(r, out);
  EndLine();
}

void VplWriter::WriteLigRecords(const LigList& list) {
  for (const LigRecord* r = list.head; r; r = r->next) WriteLigRecord(*r);
}

void VplWriter::WriteLigTable() {
  const LigList& own = s_.ownLigTable;
  // With all three lists empty there is no LIGTABLE at all, rather than an empty one.
  if (m_.joinedBoundaryList.empty() && m_.joinedLigList.empty() && own.empty()) return;
  Put('(');
  Put(property::kLigTable);
  EndLine();
  if (!m_.joinedBoundaryList.empty()) {
    const std::string labelBoundary =
        std::string("(") + property::kLabel + " " + property::kBoundaryChar + ")";
    Put(kIndent1);
    Put(labelBoundary);
    EndLine();
    WriteLigRecords(m_.joinedBoundaryList);
    // A ligature/kern program runs on until a STOP, so without this one the boundary character's
    // program would continue into the records of joinedLigList. The COMMENT after it repeats the
    // label for a human reader.
    Put("   (");
    Put(property::kStop);
    Put(") ");
    Open(property::kComment);
    Put(labelBoundary);
    Put(')');
    EndLine();
  }
  WriteLigRecords(m_.joinedLigList);
  WriteLigRecords(own);
  Put("   )");
  EndLine();
}

void VplWriter::WriteDviCommands(const VirtualChar& e) {
  // Set by the first selection written, whether it comes from the list or is put in below. At most
  // one SELECTFONT is therefore added, and only ahead of the first character: a list that starts
  // with a SETCHAR in font 2 gets "(SELECTFONT D 2)" before it.
  bool fontWritten = false;
  auto selectFont = [this](int number) {
    Put(kIndent2);
    Open(property::kSelectFont);
    Put("D ");
    Put(FormatInt(number));
    Put(')');
    EndLine();
  };
  ForEachDviCommand(e.dviList, [&](const DviNode& n, const DviFont& font) {
    switch (n.kind) {
      case DviKind::SelectFont:
        selectFont(n.font);
        fontWritten = true;
        break;
      case DviKind::SetChar:
        // A list that sets a character before any SELECTFONT sets it from
        // the font before a selection: the VPL names that font.
        if (!font.selected && !fontWritten) {
          selectFont(font.number);
          fontWritten = true;
        }
        Put(kIndent2);
        Open(property::kSetChar);
        Code(n.character);
        Put(')');
        EndLine();
        break;
      case DviKind::SetRule:
        Put(kIndent2);
        Open(property::kSetRule);
        Put("R ");
        // SETRULE takes the height first and the width second, so value1 is read as the height.
        Real(n.value1);
        Put(" R ");
        Real(n.value2);
        Put(')');
        EndLine();
        break;
      case DviKind::MoveRight:
      case DviKind::MoveLeft:
      case DviKind::MoveUp:
      case DviKind::MoveDown:
        // MOVELEFT has its number right after the R, as it always had;
        // vptovf reads both forms alike.
        Put("      (");
        Put(DviKindName(n.kind));
        Put(n.kind == DviKind::MoveLeft ? " R" : " R ");
        Real(n.value1);
        Put(')');
        EndLine();
        break;
      case DviKind::Push:
      case DviKind::Pop:
        Put("      (");
        Put(n.kind == DviKind::Push ? property::kPush : property::kPop);
        Put(')');
        EndLine();
        break;
      case DviKind::Special:
      case DviKind::SpecialHex:
        Put(kIndent2);
        Open(n.kind == DviKind::Special ? property::kSpecial : property::kSpecialHex);
        Put(n.text);
        Put(')');
        EndLine();
        break;
    }
  });
}

void VplWriter::WriteLarger(const VirtualChar& e) {
  switch (e.largerKind) {
    // Returns before the closing parenthesis below, which the other cases share: each of them
    // leaves its property open.
    case LargerKind::None: return;
    case LargerKind::NextLarger:
      Put(kIndent1);
      Open(property::kNextLarger);
      Code(e.nextLarger);
      break;
    case LargerKind::VarChar:
    case LargerKind::VarCharRep: {
      Put(kIndent1);
      Open(property::kVarChar);
      auto piece = [this](const char* name, uint8_t c) {
        Open(name);
        Code(c);
        Put(')');
      };
      piece(property::kTop, e.varTop);
      piece(property::kMid, e.varMid);
      piece(property::kBot, e.varBot);
      // Without a repeated piece REP is left out altogether, since a REP with code 0 would name
      // character 0.
      if (e.largerKind == LargerKind::VarCharRep) piece(property::kRep, e.varRep);
      break;
    }
  }
  Put(')');
  EndLine();
}

// The centering's lines: the glyph moved right by half the difference of
// box and glyph, and after it the rest of the box.
void VplWriter::PushLine(const VirtualChar& e) {
  Put("      (");
  Put(property::kPush);
  Put(')');
  Open(property::kMoveRight);
  Put("R ");
  // For a box 10 wide and a glyph 6 wide this moves right by 2. The PUSH before it needs the POP
  // of PopLine, so the two are called in pairs around the glyph.
  Real((e.charWd - e.pkWidth) * 0.5L);
  Put(')');
  EndLine();
}

void VplWriter::PopLine(const VirtualChar& e) {
  Put("      (");
  Put(property::kPop);
  Put(')');
  Open(property::kMoveRight);
  Put("R ");
  Real(e.charWd - e.pkWidth);
  Put(')');
  EndLine();
}

// "(SELECTFONT D f)(SETCHAR c)": the mapped character.
void VplWriter::SetText(const VirtualChar& e) {
  Open(property::kSelectFont);
  Put("D ");
  Put(FormatByte(e.map.font));
  Put(')');
  Open(property::kSetChar);
  Code(e.map.character);
  Put(')');
}

void VplWriter::WriteCharacter(uint8_t code, const VirtualChar& e) {
  const bool dvi = e.glyph == GlyphSource::DviProgram;
  Open(property::kCharacter);
  Code(code);
  EndLine();
  // A dimension left out of a property list counts as 0, so zero values need no line.
  if (e.charWd != 0.0L) RealLine(kIndent1, property::kCharWd, e.charWd);
  if (e.charHt != 0.0L) RealLine(kIndent1, property::kCharHt, e.charHt);
  if (e.charDp != 0.0L) RealLine(kIndent1, property::kCharDp, e.charDp);
  if (e.charIc != 0.0L) RealLine(kIndent1, property::kCharIc, e.charIc);
  WriteLarger(e);

  const bool centered = CentersGlyph(e);
  Put(kIndent1);
  Open(property::kMap);
  // The order of the tests matters. A phantom comes first, whatever its glyph source; a composite
  // with nothing placed falls through to the later branches, where it is written by its glyph
  // source. Every branch must close the MAP opened here.
  if (e.phantom) {
    Open(property::kMoveRight);
    Put("R ");
    Real(e.charWd);
    // Closes both MOVERIGHT and MAP: a phantom takes up its width and sets nothing.
    Put("))");
    EndLine();
  } else if (IsComposite(e) && !e.composite.placed.empty()) {
    EndLine();
    if (centered) PushLine(e);
    // CompositeProgram builds whole strings, so it is given CharCode itself instead of Code, which
    // writes straight into the output.
    for (const std::string& line : CompositeProgram(e, [this](uint8_t c) { return s_.CharCode(c); })) {
      Put(kIndent2);
      Put(line);
      EndLine();
    }
    if (centered) PopLine(e);
    Put("      )");
    EndLine();
  } else if (!dvi && !centered) {
    SetText(e);
    Put(')');
    EndLine();
  } else if (!dvi) {
    EndLine();
    PushLine(e);
    Put(kIndent2);
    SetText(e);
    EndLine();
    PopLine(e);
    Put("      )");
    EndLine();
  } else {
    EndLine();
    if (centered) PushLine(e);
    WriteDviCommands(e);
    if (centered) PopLine(e);
    Put("      )");
    EndLine();
  }
  Put("   )");
  EndLine();
}

void VplWriter::Write() {
  const HeaderData& header = s_.header.data;
  WriteTitle();
  if (!header.family.empty()) {
    Open(property::kFamily);
    Put(header.family);
    Put(')');
    EndLine();
  }
  if (!header.codingScheme.empty()) {
    Open(property::kCodingScheme);
    Put(header.codingScheme);
    Put(')');
    EndLine();
  }
  // When CHECKSUM is absent, the VPL compiler works one out itself.
  if (s_.checksumGiven) {
    Open(property::kChecksum);
    Put("O ");
    Put(FormatUnsigned(header.checksum, 8));
    Put(')');
    EndLine();
  }
  WriteFace();
  // The empty indent is a view with null data; VplText::Put returns early on an empty piece, so it
  // is harmless.
  RealLine({}, property::kDesignSize, header.designSize);
  RealLine({}, property::kDesignUnits, header.designUnits);
  WriteFontDimen();
  if (s_.boundaryCharUsed) {
    Open(property::kBoundaryChar);
    Code(s_.boundaryChar);
    Put(')');
    EndLine();
  }
  // The mapped fonts must come before the characters, because vptovf accepts a SELECTFONT only for
  // a MAPFONT it has already read.
  WriteMapFonts();
  WriteLigTable();
  // An int counter, since a uint8_t would wrap from 255 to 0 and the loop would never end.
  for (int c = 0; c < 256; ++c) {
    const VirtualChar& e = m_.chars[static_cast<std::size_t>(c)];
    if (InVirtualFont(e)) WriteCharacter(static_cast<uint8_t>(c), e);
  }
}

}  // namespace

void WriteVplText(const FontModel& model, const DateTime& now, VplText& out) {
  // Clear keeps the buffer, so a VplText used for several fonts does not have to grow again each
  // time.
  out.Clear();
  VplWriter(model, now, out).Write();
}

void VplText::Grow(std::size_t more) {
  // The capacity at least doubles, which keeps repeated appends cheap. With 4000 of 4096 bytes
  // used and 9000 more wanted, 8192 leaves only 4192 free, so it doubles again to 16384. Views
  // taken from Text() earlier are invalid afterwards.
  std::size_t capacity = capacity_ == 0 ? 4096 : capacity_ * 2;
  while (capacity - size_ < more) capacity *= 2;
  std::unique_ptr<char[]> grown(new char[capacity]);
  // On the first call data_ is still null and there is nothing to copy. Only size_ bytes move;
  // surplus bytes left by PutPadded are not text.
  if (size_ > 0) std::memcpy(grown.get(), data_.get(), size_);
  data_ = std::move(grown);
  capacity_ = capacity;
}

void WriteVplLines(const VplText& text, LineSink& out) {
  const std::string_view all = text.Text();
  std::string line;  // one buffer for every line
  std::size_t start = 0;
  // Each offset points at a line's "\n", which is left out of the line. For "ab\ncd\n" the ends
  // are 2 and 5, giving "ab" from 0 and "cd" from 3. Text after the last EndLine would not be
  // written.
  for (const std::size_t end : text.LineEnds()) {
    line.assign(all.data() + start, end - start);
    out.WriteLine(line);
    start = end + 1;
  }
}

void WriteVpl(const FontModel& model, const DateTime& now, LineSink& out) {
  VplText text;
  WriteVplText(model, now, text);
  WriteVplLines(text, out);
}

}  // namespace glymix
