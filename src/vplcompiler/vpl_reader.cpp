/*
 * Fills a VplFont from VPL text in a single pass. ReadAll walks the outer level and gives each
 * property to ReadFontProperty; properties that hold a list pass the scanner's ReadList a lambda
 * that reads one inner property. Values go into the font as soon as they are read, and the
 * counters nl, nk, ne and fontCount name the slot that the next entry will use. After an error is
 * reported, reading goes on, so the tables must stay within bounds even when full.
 */
#include "vplcompiler/vpl_reader.h"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "vplcompiler/map_packet_reader.h"
#include "fontformat/pl_keywords.h"
#include "fontformat/pl_values.h"
#include "vplcompiler/vptovf_arithmetic.h"

namespace glymix::vpl {

namespace {

using tfm::FixWord;

// Where each kern of the font's list stands, found by its value: vptovf
// looks a KRN's value up from the start of its list, and a table finds
// that first equal kern without walking the list.
class KernIndex {
 public:
  // The index of `value` in `kerns`, or -1 when it is not there.
  int Find(const std::vector<FixWord>& kerns, FixWord value) const {
    // The first Add allocates the slots, so a font without kerns needs no table.
    if (slots_.empty()) return -1;
    // The probe wraps round at the end of the table and stops at a free slot, which the load limit
    // guarantees to exist.
    for (std::size_t slot = Hash(value);; slot = (slot + 1) & kMask) {
      const int at = slots_[slot] - 1;
      if (at < 0) return -1;
      if (kerns[static_cast<std::size_t>(at)] == value) return at;
    }
  }
  // `value` became kern `index`, its first occurrence.
  void Add(FixWord value, int index) {
    // Call this only after Find has failed for the value: duplicates are not looked for here.
    if (slots_.empty()) slots_.assign(kSlots, 0);
    std::size_t slot = Hash(value);
    while (slots_[slot] != 0) slot = (slot + 1) & kMask;
    slots_[slot] = index + 1;
  }

 private:
  // Room for every kern a font may have, the table at most 5/8 full.
  static constexpr std::size_t kSlots = 8192;
  // Masking replaces a modulo only because kSlots is a power of two.
  static constexpr std::size_t kMask = kSlots - 1;
  // With 5000 kerns this compares 40000 with 40960, so a larger kern limit needs a larger table.
  static_assert(8 * static_cast<std::size_t>(VplLimits::kKerns) <= 5 * kSlots);

  static std::size_t Hash(FixWord value) {
    // The product wraps at 32 bits and the shift keeps its top 13, a slot from 0 to 8191. A change
    // of kSlots must change the shift too.
    return (static_cast<uint32_t>(value) * 2654435761u) >> 19;  // 13 bits
  }

  std::vector<int> slots_;  // index + 1 of a kern; 0 for a free slot
};

// Keeps references to the scanner, font and console, which must outlive it. The kern index lasts
// for the whole reading, so kerns are shared between several LIGTABLEs, while stepEnded_ starts
// afresh in each one.
class VplReader {
 public:
  VplReader(pl::PlScanner& s, VplFont& font, pl::VptovfConsole& console)
      : s_(s), f_(font), console_(console) {}

  void ReadAll() {
    // A blank makes the loop below fetch the first character.
    s_.cur = ' ';
    do {
      while (s_.cur == ' ') s_.Next();
      if (s_.cur == '(') {
        ReadFontProperty();
      } else if (s_.cur == ')' && !s_.Ended()) {
        // The Ended test keeps a ')' that stands in cur at the end of the text from being
        // reported.
        s_.Error("Extra right parenthesis");
        s_.StepOver();
        // The blank makes the next round fetch a new character instead of meeting this parenthesis
        // again.
        s_.cur = ' ';
      } else if (!s_.Ended()) {
        s_.JunkError();
      }
    } while (!s_.Ended());
  }

 private:
  void ReadFontProperty() {
    const int code = s_.ReadPropertyIn(0, pl::code::kCharacter,
                                       "This property name doesn't belong on the outer level");
    if (code < 0) return;
    switch (code) {
      case pl::code::kChecksum:
        f_.checksumGiven = true;
        PutHeaderWord(tfm::kChecksumByte, pl::ReadFourBytes(s_));
        break;
      case pl::code::kDesignSize: {
        FixWord d = pl::ReadFixValue(s_);
        // A rejected value leaves the earlier design size in force, 10 if none was read.
        if (d < tfm::kFixUnity)
          s_.Error("The design size must be at least 1");
        else
          f_.designSize = d;
        break;
      }
      case pl::code::kDesignUnits: {
        FixWord d = pl::ReadFixValue(s_);
        // A FONTAT already read was scaled by the old units, so a later change would leave the
        // font with sizes in two scales.
        if (d <= 0)
          s_.Error("The number of units per design size must be positive");
        else if (f_.designUnitsFrozen)
          s_.Error("Sorry, it's too late to change the design units");
        else
          f_.designUnits = d;
        break;
      }
      case pl::code::kCodingScheme:
        ReadBcpl(tfm::kCodingSchemeByte, tfm::kCodingSchemeBytes);
        break;
      case pl::code::kFamily: ReadBcpl(tfm::kFamilyByte, tfm::kFamilyBytes); break;
      case pl::code::kFace: f_.header[tfm::kFaceByte] = pl::ReadByteValue(s_); break;
      case pl::code::kSevenBitSafeFlag:
        while (s_.cur == ' ') s_.Next();
        // The first letter alone decides, and the rest of the word is skipped.
        if (s_.cur == 'T')
          f_.sevenBitSafeClaimed = true;
        else if (s_.cur == 'F')
          f_.sevenBitSafeClaimed = false;
        else
          s_.Error("The flag value should be \"TRUE\" or \"FALSE\"");
        s_.SkipToParen();
        break;
      case pl::code::kHeader: ReadHeaderWord(); break;
      case pl::code::kFontDimen:
        // List properties call ReopenList after ReadList so that they too can end in the
        // FinishProperty below the switch.
        s_.ReadList(1, [this] { ReadParameter(); });
        s_.ReopenList();
        break;
      case pl::code::kLigTable:
        // Without this, a STOP or SKIP at the head of a new LIGTABLE would change the last step of
        // the previous one.
        stepEnded_ = false;
        s_.ReadList(1, [this] { ReadLigKernStep(); });
        s_.ReopenList();
        break;
      case pl::code::kBoundaryChar: f_.bchar = pl::ReadByteValue(s_); break;
      case pl::code::kVtitle:
        // The start must be noted before the copy moves ptr. A second VTITLE is appended as a new
        // range, and the bytes of the first stay in the store unused.
        f_.vtitleStart = f_.vf.ptr;
        CopyToStore();
        f_.vtitleLength = ClipName(f_.vtitleStart, "VTITLE clipped to 255 characters");
        break;
      case pl::code::kMapFont: ReadMapFont(); break;
      case pl::code::kCharacter: ReadCharacter(); break;
      default: break;
    }
    s_.FinishProperty();
  }

  void CopyToStore() {
    s_.CopyToEndOfItem([this](uint8_t b) { f_.vf.Store(b, s_); });
  }

  void PutHeaderWord(int at, const pl::FourBytes& b) {
    for (int i = 0; i < 4; ++i) f_.header[at + i] = b[i];
  }

  // A string as the TFM header keeps it: a length byte, then at most n-1
  // characters (upper case, as read), then zeros.
  void ReadBcpl(int at, int n) {
    int k = at;
    while (s_.cur == ' ') s_.Next();
    while (s_.cur != '(' && s_.cur != ')') {
      // k stops at at + n, which marks an overflow. With n = 20, 19 characters fill at + 1 to at +
      // 19; a twentieth moves k to at + 20 and is not stored.
      if (k < at + n) ++k;
      if (k < at + n) f_.header[k] = static_cast<uint8_t>(s_.cur);
      s_.Next();
    }
    if (k == at + n) {
      s_.Error("String is too long; its first " + std::to_string(n - 1) +
               " characters will be kept");
      // Back to the last character kept, so that the length byte becomes n - 1.
      --k;
    }
    f_.header[at] = static_cast<uint8_t>(k - at);
    while (k < at + n - 1) f_.header[++k] = 0;
  }

  void ReadHeaderWord() {
    int c = pl::ReadByteValue(s_);
    if (c < tfm::kHeaderWordsWritten) {
      s_.SkipError("HEADER indices should be 18 or more");
    } else if (4 * c + 4 > VplLimits::kHeaderBytes) {
      s_.SkipError("This HEADER index is too big for my present table size");
    } else {
      while (f_.headerPtr < 4 * c + 4) f_.header[f_.headerPtr++] = 0;
      // The loop above has zeroed the words that were passed over: with headerPtr at 72, index 20
      // clears bytes 72 to 83, then sets 80 to 83. A lower index later just overwrites its word.
      PutHeaderWord(4 * c, pl::ReadFourBytes(s_));
    }
  }

  void ReadParameter() {
    const int code = s_.ReadPropertyIn(pl::code::kParameter, pl::code::kCharWd - 1,
                                       "This property name doesn't belong in a FONTDIMEN list");
    if (code < 0) return;
    // A named parameter's distance from kParameter is its number, so kParameter + 2 sets parameter
    // 2.
    int n = code == pl::code::kParameter ? pl::ReadByteValue(s_) : code - pl::code::kParameter;
    if (n == 0) {
      s_.FlushError("PARAMETER index must not be zero");
    } else if (n > VplLimits::kParams) {
      s_.FlushError("This PARAMETER index is too big for my present table size");
    } else {
      while (f_.np < n) f_.params[++f_.np] = 0;
      // Parameters between the old np and n have just been set to 0: from np = 1, PARAMETER 4
      // leaves 2 and 3 at zero.
      f_.params[n] = pl::ReadFixValue(s_);
      s_.FinishProperty();
    }
  }

  void ReadMapFont() {
    // A result equal to fontCount means a new number; a known one lets this MAPFONT amend the
    // entry it already has.
    int font = FindLocalFont(f_, pl::ReadFourBytes(s_));
    if (font == f_.fontCount) {
      if (f_.fontCount < VplLimits::kFonts) {
        // The search has left the new number in the slot after the last font. It is carried over,
        // and the other fields get their defaults.
        LocalFont fresh;
        fresh.number = f_.fonts[font].number;
        f_.fonts[font] = fresh;
        ++f_.fontCount;
      } else {
        s_.Error("I can handle only 256 different mapfonts");
      }
    }
    // Still equal only when the table was full, so there is no entry to fill and the list is
    // skipped.
    if (font == f_.fontCount)
      s_.SkipToEndOfItem();
    else
      s_.ReadList(1, [this, font] { ReadLocalFontProperty(f_.fonts[font]); });
    s_.ReopenList();
  }

  void ReadLocalFontProperty(LocalFont& lf) {
    const int code = s_.ReadPropertyIn(pl::code::kFontName, pl::code::kFontDsize,
                                       "This property name doesn't belong in a MAPFONT list");
    if (code < 0) return;
    switch (code) {
      case pl::code::kFontName:
        lf.nameStart = f_.vf.ptr;
        CopyToStore();
        lf.nameLength = ClipName(lf.nameStart, "FONTNAME clipped to 255 characters");
        break;
      case pl::code::kFontArea:
        lf.areaStart = f_.vf.ptr;
        CopyToStore();
        lf.areaLength = ClipName(lf.areaStart, "FONTAREA clipped to 255 characters");
        break;
      case pl::code::kFontChecksum: lf.checksum = pl::ReadFourBytes(s_); break;
      case pl::code::kFontAt:
        // The size is kept as a fraction of the design size: with DESIGNUNITS 10, a FONTAT of 5 is
        // stored as 0.5. Freezing the units keeps such fractions comparable.
        f_.designUnitsFrozen = true;
        if (f_.designUnits == tfm::kFixUnity)
          lf.at = pl::ReadFixValue(s_);
        else
          lf.at = ScaleByDesignUnits(pl::ReadFixValue(s_), f_.designUnits);
        break;
      default: lf.dsize = pl::ReadFixValue(s_); break;
    }
    s_.FinishProperty();
  }

  // Measures what CopyToStore has just appended, so it must run before anything else is stored.
  // Clipping shortens only the length, which the VF file holds in one byte: from start 100, a ptr
  // of 356 gives 255, and the last byte stays in the store.
  int ClipName(int start, const char* message) {
    if (f_.vf.ptr > start + 255) {
      s_.Error(message);
      return 255;
    }
    return f_.vf.ptr - start;
  }

  // A character's tag may be set once: LABEL, NEXTLARGER or VARCHAR.
  void CheckTag(uint8_t c) {
    // This only reports; the callers set the new tag regardless, so the last one given wins.
    switch (static_cast<tfm::Tag>(f_.charTag[c])) {
      case tfm::Tag::None: break;
      case tfm::Tag::Lig: s_.Error("This character already appeared in a LIGTABLE LABEL"); break;
      case tfm::Tag::List: s_.Error("This character already has a NEXTLARGER spec"); break;
      case tfm::Tag::Ext: s_.Error("This character already has a VARCHAR spec"); break;
    }
  }

  void SetTag(uint8_t c, tfm::Tag tag) { f_.charTag[c] = static_cast<uint8_t>(tag); }

  void ReadLigKernStep() {
    const int code = s_.ReadPropertyIn(pl::code::kLabel, std::numeric_limits<int>::max(),
                                       "This property name doesn't belong in a LIGTABLE list");
    if (code < 0) return;
    switch (code) {
      case pl::code::kLabel: ReadLabel(); break;
      case pl::code::kStop:
        if (!stepEnded_) {
          s_.Error("STOP must follow LIG or KRN");
        } else {
          // While the table has room, nl - 1 is the step just read. Clearing stepEnded_ then
          // refuses a second STOP or SKIP for it.
          f_.ligKern[f_.nl - 1][0] = tfm::kStopFlag;
          stepEnded_ = false;
        }
        break;
      case pl::code::kSkip: ReadSkip(); break;
      case pl::code::kKrn: ReadKern(); break;
      // The distance from kLig is the operation byte of the step, so kLig + 5 stores 5. Distances
      // 4 and 8 to 10 are no ligature operations and have no case.
      case pl::code::kLig:
      case pl::code::kLig + 1:
      case pl::code::kLig + 2:
      case pl::code::kLig + 3:
      case pl::code::kLig + 5:
      case pl::code::kLig + 6:
      case pl::code::kLig + 7:
      case pl::code::kLig + 11: {
        pl::FourBytes& step = f_.ligKern[f_.nl];
        step[0] = 0;
        step[2] = static_cast<uint8_t>(code - pl::code::kLig);
        step[1] = pl::ReadByteValue(s_);
        step[3] = pl::ReadByteValue(s_);
        EndStep();
        break;
      }
      default: break;
    }
    s_.FinishProperty();
  }

  void ReadLabel() {
    while (s_.cur == ' ') s_.Next();
    if (s_.cur == 'B') {
      f_.BoundaryLabel() = f_.nl;  // LABEL BOUNDARYCHAR
      s_.SkipToParen();
    } else {
      // The first character of the value is already in cur, so the scanner steps back for
      // ReadByteValue to see it.
      s_.Backup();
      uint8_t c = pl::ReadByteValue(s_);
      CheckTag(c);
      SetTag(c, tfm::Tag::Lig);
      f_.charRemainder[c] = f_.nl;
    }
    // A label names the step that comes next, which may never be given. A label at step 7 raises
    // minNl to 8, so that the check can add the step.
    if (f_.minNl <= f_.nl) f_.minNl = f_.nl + 1;
    stepEnded_ = false;
  }

  void ReadSkip() {
    if (!stepEnded_) {
      s_.Error("SKIP must follow LIG or KRN");
      return;
    }
    int c = pl::ReadByteValue(s_);
    // From 128 up, the byte would read as a stop and not as a distance.
    if (c >= 128) {
      s_.Error("Maximum SKIP amount is 127");
    } else if (f_.nl + c >= VplLimits::kLigSteps) {
      s_.Error("Sorry, LIGTABLE too long for me to handle");
    } else {
      // The step at nl - 1 goes on at nl + c, which must therefore exist: with nl = 10, SKIP 3
      // leads from step 9 to step 13 and raises minNl to 14.
      f_.ligKern[f_.nl - 1][0] = static_cast<uint8_t>(c);
      if (f_.minNl <= f_.nl + c) f_.minNl = f_.nl + c + 1;
    }
    stepEnded_ = false;
  }

  void ReadKern() {
    pl::FourBytes& step = f_.ligKern[f_.nl];
    step[0] = 0;
    step[1] = pl::ReadByteValue(s_);
    const FixWord kern = pl::ReadFixValue(s_);
    // The value waits in slot nk until it is known to be new; the spare slot at the end of kerns
    // makes this valid when the table is full.
    f_.kerns[f_.nk] = kern;
    const int known = kernIndex_.Find(f_.kerns, kern);
    int k = known < 0 ? f_.nk : known;
    if (k == f_.nk) {
      if (f_.nk < VplLimits::kKerns) {
        kernIndex_.Add(kern, f_.nk);
        ++f_.nk;
      } else {
        s_.Error("Sorry, too many different kerns for me to handle");
        // The value is dropped and the step uses the last kern, 4999, so that its index stays
        // valid.
        --k;
      }
    }
    // The index is split over two bytes: k = 600 gives kKernFlag + 2 and 88.
    step[2] = static_cast<uint8_t>(tfm::kKernFlag + k / 256);
    step[3] = static_cast<uint8_t>(k % 256);
    EndStep();
  }

  void EndStep() {
    // nl stays at the last slot once it gets there, so further steps overwrite that slot, each
    // with an error, and never run past the vector.
    if (f_.nl >= VplLimits::kLigSteps - 1)
      s_.Error("Sorry, LIGTABLE too long for me to handle");
    else
      ++f_.nl;
    stepEnded_ = true;
  }

  void ReadCharacter() {
    uint8_t c = pl::ReadByteValue(s_);
    s_.ReadList(1, [this, c] { ReadCharProperty(c); });
    // A character given at all exists, whatever its width.
    if (f_.charWd[c] == 0) f_.charWd[c] = SortIn(kWidthList, 0);
    s_.ReopenList();
  }

  int SortIn(int list, FixWord d) {
    // Characters keep the node returned here, not the value; the VF writer gets the value back
    // through dims.Value.
    return f_.dims.SortIn(list, d, [this] { ReportDimensionOverflow(s_, console_); });
  }

  void ReadCharProperty(uint8_t c) {
    const int code = s_.ReadPropertyIn(pl::code::kCharWd, pl::code::kVarChar,
                                       "This property name doesn't belong in a CHARACTER list");
    if (code < 0) return;
    switch (code) {
      case pl::code::kCharWd: f_.charWd[c] = SortIn(kWidthList, pl::ReadFixValue(s_)); break;
      case pl::code::kCharHt: f_.charHt[c] = SortIn(kHeightList, pl::ReadFixValue(s_)); break;
      case pl::code::kCharDp: f_.charDp[c] = SortIn(kDepthList, pl::ReadFixValue(s_)); break;
      case pl::code::kCharIc: f_.charIc[c] = SortIn(kItalicList, pl::ReadFixValue(s_)); break;
      case pl::code::kNextLarger:
        // The check must come before SetTag, or it would find the tag being set now.
        CheckTag(c);
        SetTag(c, tfm::Tag::List);
        // The larger character need not exist yet; CheckVplFont creates it if it is still missing
        // after reading.
        f_.charRemainder[c] = pl::ReadByteValue(s_);
        break;
      case pl::code::kMap: ReadMapPacket(s_, f_, c); break;
      default: ReadVarChar(c); break;
    }
    s_.FinishProperty();
  }

  void ReadVarChar(uint8_t c) {
    // Tested before the tag is touched, so a refused VARCHAR leaves the character as it was.
    if (f_.ne == VplLimits::kVarChars) {
      s_.Error("At most 256 VARCHAR specs are allowed");
      return;
    }
    CheckTag(c);
    SetTag(c, tfm::Tag::Ext);
    f_.charRemainder[c] = f_.ne;
    // Pieces that the list does not name stay 0.
    f_.exten[f_.ne] = pl::FourBytes{};
    s_.ReadList(2, [this] { ReadPiece(); });
    // Raised only after the list, because ReadPiece writes to exten[ne].
    ++f_.ne;
    s_.ReopenList();
  }

  void ReadPiece() {
    const int code = s_.ReadPropertyIn(pl::code::kTop, pl::code::kRep,
                                       "This property name doesn't belong in a VARCHAR list");
    if (code < 0) return;
    // The four piece codes follow one another in the order of the recipe's bytes, so the
    // difference is an index from 0 to 3.
    f_.exten[f_.ne][code - pl::code::kTop] = pl::ReadByteValue(s_);
    s_.FinishProperty();
  }

  pl::PlScanner& s_;
  VplFont& f_;
  pl::VptovfConsole& console_;
  bool stepEnded_ = false;  // the last LIGTABLE property was LIG or KRN
  KernIndex kernIndex_;
};

}  // namespace

void ReportDimensionOverflow(pl::PlScanner& s, pl::VptovfConsole& console) {
  // Also used by CompileVpl as the callback for characters that the check creates.
  s.Error("Memory overflow: more than 1028 widths, etc");
  console.Remark("Congratulations! It's hard to make this error.");
}

void ReadVpl(pl::PlScanner& s, VplFont& font, pl::VptovfConsole& console) {
  // Expects a newly made font: the kern index starts empty and would not find kerns already in the
  // list.
  VplReader(s, font, console).ReadAll();
}

}  // namespace glymix::vpl
