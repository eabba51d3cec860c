/*
 * Turns the text of script parameters into bytes, integers, reals and strings. A conversion takes
 * a type word and what belongs to it off the front of the text, recursing where a form takes
 * operands, and leaves the rest in the text for the caller. Numeric targets share one class, which
 * calls back into the public conversions for operands; numeric and string conversions call each
 * other. A problem is reported and a stand-by value returned, so the error count in the script is
 * what tells failure from success. The checked variants compare that count before and after, and
 * return no value if it rose.
 */
#include "script/value_conversion.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>

#include "base/number_format.h"
#include "script/script.h"
#include "base/text_format.h"
#include "script/macro_language.h"

namespace glymix {

// Raising the count matters as much as the message: Checked has no other sign of failure, since a
// failed conversion still returns an ordinary value.
void ReportConversionError(Script& script, const std::string& target, const std::string& received,
                           const std::string& detail) {
  ++script.conversionErrors;
  script.report.Report(
      Message::Error("Conversion to " + target + " from \"" + received + "\" : ")
          .Tight()
          .Then(detail)
          .AtSource());
}

// With list "A", operator "B" and parameter "D 5" this gives "A/B D 5"; an empty list drops the
// slash and an empty parameter drops the blank.
std::string OperatorNamed::Text() const {
  std::string text = list;
  if (!text.empty()) text += '/';
  text += op.name;
  const std::string parameter = GetParameterText(op);
  if (!parameter.empty()) text += ' ' + parameter;
  return text;
}

namespace {

// Picks only the hint in the message. Integer and Real stand beside the four byte kinds because
// their checked conversions have no ByteKind.
enum class LeftOutValue : uint8_t { Code, FontNumber, Face, Number, Integer, Real };

// "<operator> is left out: <how such a value is written>"; apart from the
// checked conversions, which run for every value of a font's LIGTABLE.
[[gnu::noinline, gnu::cold]] void ReportLeftOut(Script& script, const OperatorNamed& what,
                                                LeftOutValue value) {
  std::string how;
  switch (value) {
    case LeftOutValue::Code:
      how = std::string("a code is written ") + kCodeNotations + ", " + kGlyphNameNotation;
      break;
    case LeftOutValue::FontNumber:
      how = std::string("a font number is written ") + kCodeNotations;
      break;
    case LeftOutValue::Face: how = "a face is written F MRR (to F LIE) or D n"; break;
    case LeftOutValue::Number:
      how = std::string("a number is written ") + kCodeNotations;
      break;
    case LeftOutValue::Integer:
      how = std::string("an integer is written ") + kCodeNotations;
      break;
    case LeftOutValue::Real: how = "a real is written R x"; break;
  }
  script.report.Report(Message::Error(what.Text() + " is left out: " + how).AtSource());
}

// The value of `convert`, or none, with the operator reported as left
// out, when the conversion reported a problem.
template <class Convert>
auto Checked(Script& script, const OperatorNamed& what, LeftOutValue value, Convert convert)
    -> std::optional<decltype(convert())> {
  // The count is compared, not reset, so problems inside nested operands are noticed too and the
  // script's running total stays intact. Even a usable number is refused if, for example, text was
  // left over after it.
  const int before = script.conversionErrors;
  const auto converted = convert();
  if (script.conversionErrors == before) [[likely]]
    return converted;
  // This comes after the detailed conversion message, and the text has already moved past the
  // words that were read.
  ReportLeftOut(script, what, value);
  return std::nullopt;
}

// The switch has no default, so a compiler that checks enum switches can point out a ByteKind
// without a case. The final return serves values outside the enumerators.
LeftOutValue LeftOutOf(ByteKind kind) {
  switch (kind) {
    case ByteKind::Code: return LeftOutValue::Code;
    case ByteKind::FontNumber: return LeftOutValue::FontNumber;
    case ByteKind::Face: return LeftOutValue::Face;
    case ByteKind::Number: return LeftOutValue::Number;
  }
  return LeftOutValue::Code;
}

}  // namespace

// The kind changes only the hint given on failure; the accepted notations and the range 0 to 255
// are the same for each kind.
std::optional<uint8_t> CheckedByte(Script& script, std::string& text, bool mustConsumeAll,
                                   ByteKind kind, const OperatorNamed& what) {
  return Checked(script, what, LeftOutOf(kind),
                 [&] { return ConvertToByte(script, text, mustConsumeAll); });
}

// With mustConsumeAll false, what follows the value stays in the text, so several values can be
// read from it in turn.
std::optional<int32_t> CheckedInteger(Script& script, std::string& text, bool mustConsumeAll,
                                      const OperatorNamed& what) {
  return Checked(script, what, LeftOutValue::Integer,
                 [&] { return ConvertToInteger(script, text, mustConsumeAll); });
}

std::optional<long double> CheckedReal(Script& script, std::string& text, bool mustConsumeAll,
                                       const OperatorNamed& what) {
  return Checked(script, what, LeftOutValue::Real,
                 [&] { return ConvertToReal(script, text, mustConsumeAll); });
}

namespace {

enum class Target { Byte, Integer, Real };
// Applied after the value is read: Minus comes from "V-" or a leading "-" in the value word, Zero
// from "V~".
enum class Sign { Plus, Minus, Zero };

// Plain ASCII arithmetic, so the result does not depend on the locale.
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

const char* TargetName(Target t) {
  switch (t) {
    case Target::Byte: return "byte";
    case Target::Integer: return "(long)integer";
    case Target::Real: return "real";
  }
  return "";
}

// Reals also take the whole-number letters, but those go through Digits, where a "." is not a
// digit; a fraction needs R.
bool AcceptsLetter(Target t, char letter) {
  switch (letter) {
    case 'B': case 'C': case 'D': case 'F': case 'H': case 'O': case 'V': return true;
    case 'R': return t == Target::Real;
    case 'N': return t == Target::Byte;  // a code by its glyph name
    default: return false;
  }
}

// An operator accepted here has both operands read before Binary judges it. "A!" for a real
// therefore uses up two operands and ends as "Illegal Operation", while a refused operator ends as
// "unknown type" with a single word skipped.
bool AcceptsOperator(Target t, char op) {
  switch (op) {
    case '+': case '-': case '*': case '/': case '%': case '!': case '&': case '^': case '<':
    case '>':
      return true;
    case '"': return t != Target::Byte;
    case '~': return t == Target::Integer;
    default: return false;
  }
}

// Also serves ConvertToString for its number forms, so D relies on the default of 10.
int Base(char letter) {
  switch (letter) {
    case 'B': return 2;
    case 'O': return 8;
    case 'H': return 16;
    default: return 10;
  }
}

const char* DigitName(char letter) {
  switch (letter) {
    case 'B': return "binary";
    case 'O': return "octal";
    case 'H': return "hex";
    default: return "decimal";
  }
}

// The value of one digit in the base, or -1.
int DigitValue(char c, int base) {
  // Hex letters are recognised in any base and then refused by the final comparison: "A" is 10,
  // which is not below 10, so it is no decimal digit.
  int d = -1;
  if (c >= '0' && c <= '9') d = c - '0';
  else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
  else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
  return d < base ? d : -1;
}

// Keeps the low 16 bits as a signed value: 40000 becomes -25536. The byte range check in Convert
// relies on such results falling outside 0 to 255.
int16_t Wrap16(int32_t v) { return static_cast<int16_t>(static_cast<uint16_t>(v & 0xFFFF)); }
int32_t Wrap32(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v & 0xFFFFFFFF)); }

// One numeric value as its target holds it while it is computed: byte
// forms in 16 bits, integers in 32 bits, reals in extended precision.
struct Number {
  // Digits and Operand fill only the member of the current target, while FromInt fills all three.
  // Read only the target's member.
  int16_t b = 0;
  int32_t i = 0;
  long double r = 0.0L;
};

class NumericConversion {
 public:
  NumericConversion(Script& script, Target target, const std::string& received)
      : script_(script), target_(target), received_(received) {}

  void Report(const std::string& detail) {
    ReportConversionError(script_, TargetName(target_), received_, detail);
  }

  Number Convert(std::string& rest, bool mustConsumeAll);

 private:
  Number Operand(std::string& rest);
  Number Notation(char letter, std::string&& w);
  Number Digits(char letter, const std::string& w);
  Number Decimal(const std::string& w);
  Number Variable(std::string w);
  Number GlyphName(const std::string& w);
  Number Unary(char op, const Number& x);
  Number Binary(char op, const std::string& tok, const Number& x, const Number& y);
  Number FromInt(int32_t v) const;

  Script& script_;
  Target target_;
  // A reference, not a copy: the string must outlive this object and stay unchanged until the last
  // report.
  const std::string& received_;
};

// Filling all three forms lets the notations for characters, faces, glyph names and whole-number
// variables ignore the target.
Number NumericConversion::FromInt(int32_t v) const {
  Number n;
  n.b = Wrap16(v);
  n.i = v;
  n.r = v;
  return n;
}

// Each operand is a full conversion of its own, with its own reports and checks, so a byte operand
// is already within 0 to 255 when Binary sees it. Leftover text is allowed because a second
// operand may follow.
Number NumericConversion::Operand(std::string& rest) {
  Number n;
  switch (target_) {
    case Target::Byte: n.b = ConvertToByte(script_, rest, false); break;
    case Target::Integer: n.i = ConvertToInteger(script_, rest, false); break;
    case Target::Real: n.r = ConvertToReal(script_, rest, false); break;
  }
  return n;
}

Number NumericConversion::Digits(char letter, const std::string& w) {
  const int base = Base(letter);
  bool reported = false;  // one "Not ... digit" or "Too big" per word
  auto digit = [&](char c) {
    int d = DigitValue(c, base);
    if (d < 0) {
      if (!reported) Report(std::string("Not ") + DigitName(letter) + " digit (" + w + ")");
      reported = true;
      // A bad digit counts as 0 but keeps its place: "D 1x2" is reported once and yields 102.
      d = 0;
    }
    return d;
  };
  Number n;
  switch (target_) {
    case Target::Byte: {
      int v = 0;
      for (char c : w) {
        const int d = digit(c);
        // A digit that would pass 255 is dropped and v stays as it was, so v cannot overflow
        // however long the word is: "D 256" reports and leaves 25.
        if (v * base + d > 255) {
          if (!reported)
            Report(std::string(letter == 'H' ? "too" : "Too") + " big byte number (" + letter +
                   " " + w + ")");
          reported = true;
        } else {
          v = v * base + d;
        }
      }
      n.b = static_cast<int16_t>(v);
      break;
    }
    case Target::Integer: {
      // A 32-bit high part above a 16-bit low part: 48 bits.
      constexpr uint64_t kMask48 = (uint64_t{1} << 48) - 1;
      constexpr uint64_t k2to32 = uint64_t{1} << 32;
      uint64_t big = 0;
      bool reached = false;
      for (char c : w) {
        const int d = digit(c);
        // Masking at each step keeps the 64-bit product from overflowing: a 48-bit value times 16
        // plus a digit stays below 2^53.
        big = (big * static_cast<uint64_t>(base) + static_cast<uint64_t>(d)) & kMask48;
        if (!reached && big >= k2to32) {
          reached = true;
          if (!reported) Report(std::string("Too big byte number (") + letter + " " + w + ")");
          reported = true;
        }
      }
      // Between 2^32 and 2^34 the low 32 bits are kept despite the report, so 4294967297 gives 1;
      // from 2^34 the value becomes 0. This message does not look at `reported`, so it comes in
      // addition to an earlier one about the same word.
      if (big >= (uint64_t{1} << 34)) {
        Report("Integer overfull (" + std::to_string(big >> 32) + "~" +
               std::to_string((big >> 16) & 0xFFFF) + "~0~" + std::to_string(big & 0xFFFF) + "~)");
        n.i = 0;
      } else {
        // Values from 2^31 to 2^32 - 1 pass without a report and turn negative: "D 4294967295" is
        // -1. This lets a full 32-bit pattern be written, as in "H FFFFFFFF".
        n.i = static_cast<int32_t>(static_cast<uint32_t>(big & 0xFFFFFFFF));
      }
      break;
    }
    case Target::Real: {
      // There is no limit here; a word long enough to reach infinity is caught by the finite check
      // at the end of Convert.
      long double v = 0.0L;
      for (char c : w) v = v * base + digit(c);
      n.r = v;
      break;
    }
  }
  return n;
}

Number NumericConversion::Decimal(const std::string& w) {
  const DecimalReading reading = ReadDecimal(w);
  const auto morePoints = [&](int count) {
    for (int k = 0; k < count; ++k) Report("More than one \".\" (" + w + ")");
  };
  // The extra points are split around the non-digit so that the messages come in the order in
  // which the faults stand in the word.
  if (reading.nonDigit) {
    morePoints(reading.extraPointsBeforeNonDigit);
    Report("Not decimal digit (" + w + ")");
    morePoints(reading.extraPoints - reading.extraPointsBeforeNonDigit);
  } else {
    morePoints(reading.extraPoints);
  }
  Number n;
  n.r = reading.value;
  return n;
}

// Types only widen: a byte variable serves any numeric target, an integer one serves integers and
// reals, a real one only reals. Anything else, strings included, is reported and gives 0.
Number NumericConversion::Variable(std::string w) {
  CheckVariableName(script_, w);
  const ScriptVariable* var = script_.variables.Find(w);
  if (var == nullptr || var->type == VariableType::None) {
    Report("Unknown variable name (" + w + ")");
    return {};
  }
  Number n;
  const VariableType t = var->type;
  const bool accepted = t == VariableType::Byte ||
                        (t == VariableType::Integer && target_ != Target::Byte) ||
                        (t == VariableType::Real && target_ == Target::Real);
  if (!accepted) {
    Report("Illegal variable type (" + w + ")");
    return n;
  }
  if (t == VariableType::Byte) return FromInt(var->byteValue);
  if (t == VariableType::Integer) return FromInt(var->intValue);
  n.r = var->realValue;
  return n;
}

// "N name": the code the encoding of the value's font gives the name.
Number NumericConversion::GlyphName(const std::string& w) {
  // This text is reported as it stands when no code names are set. Only byte targets get here, as
  // AcceptsLetter refuses N for the others.
  std::string detail = "No glyph names here (" + w + ")";
  std::optional<uint8_t> code;
  if (w.empty())
    detail = "No glyph name ()";
  else if (script_.codeNames)
    code = script_.codeNames->Code(w, detail);
  if (!code) {
    Report(detail);
    return {};
  }
  return FromInt(*code);
}

// Expects the letter in upper case and a leading minus already removed, both done by Convert.
Number NumericConversion::Notation(char letter, std::string&& w) {
  switch (letter) {
    case 'C':
      if (w.size() != 1) {
        Report("No char (" + w + ")");
        return {};
      }
      // The cast through unsigned char keeps characters above 127 from becoming negative codes.
      return FromInt(static_cast<unsigned char>(w[0]));
    case 'F': {
      w = UpperCase(w);
      // The code of a face is its position in the table, 0 to 17; the word was put in upper case
      // so that either case matches.
      for (int k = 0; k < 18; ++k)
        if (w == kFaceCodes[k]) return FromInt(k);
      Report("No face code (" + w + ")");
      return {};
    }
    case 'V': return Variable(w);
    case 'R': return Decimal(w);
    case 'N': return GlyphName(w);
    default: return Digits(letter, w);
  }
}

// Works on all three members whatever the target. The negation is done in a wider type, so the
// lowest integer, -2^31, wraps to itself instead of overflowing.
Number NumericConversion::Unary(char op, const Number& x) {
  Number n;
  if (op == '-') {
    n.b = Wrap16(-static_cast<int32_t>(x.b));
    n.i = Wrap32(-static_cast<int64_t>(x.i));
    n.r = -x.r;
  } else if (op == '+') {
    n = x;
  }
  return n;  // "~A": 0
}

// After a report n is still zero, which is the result of a division by zero or an illegal
// operation. `tok` is used only in a message.
Number NumericConversion::Binary(char op, const std::string& tok, const Number& x,
                                 const Number& y) {
  Number n;
  switch (target_) {
    case Target::Byte: {
      const int32_t a = x.b, b = y.b;
      // The count is reduced modulo 32 first, so 40 shifts by 8.
      const unsigned shift = static_cast<unsigned>(b) % 32;
      switch (op) {
        case '+': n.b = Wrap16(a + b); break;
        case '-': n.b = Wrap16(a - b); break;
        // Operands are at most 255, so a product is at most 65025 and cannot wrap back into 0 to
        // 255: 200 * 200 becomes -25536, which Convert then reports.
        case '*': n.b = Wrap16(a * b); break;
        case '/':
          if (b == 0) Report("Division by zero (div)");
          else n.b = Wrap16(a / b);
          break;
        case '%':
          if (b == 0) Report("Division by zero (mod)");
          else n.b = Wrap16(a % b);
          break;
        case '!': n.b = Wrap16(a | b); break;
        case '&': n.b = Wrap16(a & b); break;
        case '^': n.b = Wrap16(a ^ b); break;
        // Shifts of a 16-bit word: 16 places or more leave nothing.
        case '<': n.b = shift >= 16 ? 0 : Wrap16((a & 0xFFFF) << shift); break;
        case '>': n.b = shift >= 16 ? 0 : Wrap16((a & 0xFFFF) >> shift); break;
      }
      break;
    }
    case Target::Integer: {
      const int64_t a = x.i, b = y.i;
      const unsigned shift = static_cast<uint32_t>(y.i) & 31u;
      switch (op) {
        // Integer results that leave 32 bits wrap without a report: 2147483647 + 1 gives
        // -2147483648.
        case '+': n.i = Wrap32(a + b); break;
        case '-': n.i = Wrap32(a - b); break;
        case '*':
          n.i = Wrap32(static_cast<int64_t>(static_cast<uint64_t>(a) * static_cast<uint64_t>(b)));
          break;
        // Computed in 64 bits: the quotient of -2^31 by -1 wraps to -2^31
        // instead of trapping.
        case '/':
          if (b == 0) Report("Division by zero (div)");
          else n.i = Wrap32(a / b);
          break;
        case '%':
          if (b == 0) Report("Division by zero (mod)");
          else n.i = Wrap32(a % b);
          break;
        case '!': n.i = x.i | y.i; break;
        case '&': n.i = x.i & y.i; break;
        case '^': n.i = x.i ^ y.i; break;
        case '<': n.i = static_cast<int32_t>(static_cast<uint32_t>(x.i) << shift); break;
        // Shifting the unsigned form brings in zeros, not copies of the sign: -1 shifted right by
        // 28 gives 15.
        case '>': n.i = static_cast<int32_t>(static_cast<uint32_t>(x.i) >> shift); break;
        default: Report("??? unknown state 7"); break;  // A" and A~
      }
      break;
    }
    case Target::Real: {
      switch (op) {
        case '+': n.r = x.r + y.r; break;
        case '-': n.r = x.r - y.r; break;
        case '*': n.r = x.r * y.r; break;
        case '/':
          if (y.r == 0.0L) Report("Division by zero (div)");
          else n.r = x.r / y.r;
          break;
        case '%':
          if (y.r == 0.0L) Report("Division by zero (mod)");
          else n.r = x.r - std::trunc(x.r / y.r) * y.r;
          break;
        case '"': Report("??? unknown state B"); break;
        default: Report("Illegal Operation (" + tok + ")"); break;
      }
      break;
    }
  }
  return n;
}

// NextWord on a view: the word that starts at or after `pos`; `pos` moves
// past it and past the blanks that follow it.
std::string_view TakeWord(std::string_view all, std::size_t& pos) {
  const std::size_t n = all.size();
  std::size_t b = pos;
  while (b < n && all[b] == ' ') ++b;
  std::size_t e = b;
  while (e < n && all[e] != ' ') ++e;
  // Passing the trailing blanks here means that blanks after the last value do not count as
  // leftover text.
  std::size_t rest = e;
  while (rest < n && all[rest] == ' ') ++rest;
  pos = rest;
  return all.substr(b, e - b);
}

// `received` may be `text` itself: `text` changes only at the very end.
// The words are taken off a view of `text`; the rest becomes a text of its
// own only where a nested conversion takes it.
Number NumericConversion::Convert(std::string& text, bool mustConsumeAll) {
  const std::string_view all(text);
  std::size_t restStart = 0;
  const std::string_view tok = TakeWord(all, restStart);
  std::string_view t = tok;
  bool indirect = false;
  // A trailing "@" means that the value word is itself given by a string conversion: "D@ @V n"
  // takes the text of string variable n as decimal digits.
  if (t.size() == 2 && t[1] == '@') {
    indirect = true;
    t = t.substr(0, 1);
  }

  // The place of the "A" decides the form: "-A" negates one operand, "A-" subtracts two. V is
  // tested first, since "V-" and "V+" are signed variables and not operators.
  enum class Kind { Invalid, Letter, Unary, Binary } kind = Kind::Invalid;
  Sign sign = Sign::Plus;
  char letter = 0;
  char op = 0;
  const bool wholeNumbers = target_ != Target::Real;
  if (t.size() == 1) {
    letter = Upper(t[0]);
    if (AcceptsLetter(target_, letter)) kind = Kind::Letter;
  } else if (t.size() == 2 && Upper(t[0]) == 'V') {
    letter = 'V';
    if (t[1] == '-') { kind = Kind::Letter; sign = Sign::Minus; }
    else if (t[1] == '+') kind = Kind::Letter;
    else if (t[1] == '~' && wholeNumbers) { kind = Kind::Letter; sign = Sign::Zero; }
  } else if (t.size() == 2 && Upper(t[1]) == 'A') {
    op = t[0];
    if (op == '+' || op == '-' || (op == '~' && wholeNumbers)) kind = Kind::Unary;
  } else if (t.size() == 2 && Upper(t[0]) == 'A') {
    op = t[1];
    if (AcceptsOperator(target_, op)) kind = Kind::Binary;
  }

  std::string rest;  // the rest as a text of its own, once restTaken
  bool restTaken = false;
  // Call at most once per conversion: a second call would copy the rest from restStart again and
  // bring back operands already read.
  auto takeRest = [&]() -> std::string& {
    rest.assign(all.substr(restStart));
    restTaken = true;
    return rest;
  };
  Number n;
  switch (kind) {
    case Kind::Invalid:
      Report(tok.empty() ? std::string("empty string") : "unknown type " + std::string(tok));
      // Skips the word after the unknown type as if it were its value, so that the caller goes on
      // behind the faulty pair.
      TakeWord(all, restStart);
      break;
    case Kind::Letter: {
      std::string w = indirect ? ConvertToString(script_, takeRest(), false)
                               : std::string(TakeWord(all, restStart));
      // Variable names are left whole because their sign is written in the type word, as in "V-".
      if (letter != 'V' && !w.empty() && w[0] == '-') {
        sign = Sign::Minus;
        w.erase(0, 1);
      }
      n = Notation(letter, std::move(w));
      break;
    }
    case Kind::Unary: n = Unary(op, Operand(takeRest())); break;
    case Kind::Binary: {
      std::string& r = takeRest();
      // The operands are read in separate statements because each moves `r` forward, and the order
      // of evaluation within one call is not fixed. "A- D 7 D 2" reads 7, then 2, and gives 5.
      const Number x = Operand(r);
      const Number y = Operand(r);
      n = Binary(op, std::string(tok), x, y);
      break;
    }
  }

  // The sign is applied before the range check, so "D -5" for a byte becomes -5, is reported and
  // ends as 0.
  if (sign == Sign::Minus) n = Unary('-', n);
  else if (sign == Sign::Zero) n = Number{};
  const std::string_view left = restTaken ? std::string_view(rest) : all.substr(restStart);
  if (mustConsumeAll && !left.empty())
    Report("The rest of the string is not empty (" + std::string(left) + ")");
  if (target_ == Target::Byte && (n.b < 0 || n.b > 255)) {
    // Reported with the text as received: the rest is stored only below.
    Report("Result is too big or less than zero (" + FormatInt(n.b) + ")");
    n.b = 0;
  }
  // An extended real overflows when it is multiplied up far enough, and
  // Inf - Inf is no number: neither is a value that an output file can
  // hold, so it is reported and taken as 0 like every failed value.
  if (target_ == Target::Real && !std::isfinite(n.r)) {
    Report("Result is not a finite number (" + FormatReal(n.r) + ")");
    n.r = 0.0L;
  }
  // The last report is made: now the rest goes back into the text.
  if (restTaken) text = std::move(rest);
  else text.erase(0, restStart);
  // The text has changed by now, so `all`, `tok` and `left` may no longer be used.
  return n;
}

// Must agree with the cases in ConvertToString: a character listed here without a case there would
// give an empty string with no report.
const char kStringForms[] = "+.@BDFHLOPRUV";

// Splits a string for two forms: of "abc12", "@F" returns "abc" and "@P" returns what follows,
// "12".
std::string LeadingLetters(const std::string& s) {
  std::size_t k = 0;
  while (k < s.size() && IsLetter(s[k])) ++k;
  return s.substr(0, k);
}

}  // namespace

// The conversions report the text as received: Convert changes `text`
// only after its last report, so the text itself serves as `received`.
uint8_t ConvertToByte(Script& script, std::string& text, bool mustConsumeAll) {
  NumericConversion conv(script, Target::Byte, text);
  // The cast loses nothing, as Convert has already replaced values outside 0 to 255 by 0.
  return static_cast<uint8_t>(conv.Convert(text, mustConsumeAll).b);
}

int32_t ConvertToInteger(Script& script, std::string& text, bool mustConsumeAll) {
  NumericConversion conv(script, Target::Integer, text);
  return conv.Convert(text, mustConsumeAll).i;
}

long double ConvertToReal(Script& script, std::string& text, bool mustConsumeAll) {
  NumericConversion conv(script, Target::Real, text);
  return conv.Convert(text, mustConsumeAll).r;
}

std::string ConvertToString(Script& script, std::string& text, bool mustConsumeAll) {
  // Copied, unlike in the numeric conversions, so reports show the whole text as it was on entry
  // while nested conversions consume `rest`.
  const std::string received = text;
  auto report = [&](const std::string& detail) {
    ReportConversionError(script, "string", received, detail);
  };
  std::string rest = text;
  const std::string tok = NextWord(rest);
  std::string result;
  // Empty text gives an empty string without a report, whereas a numeric conversion reports "empty
  // string".
  if (tok.empty() || tok[0] != '@') {
    result = tok;  // a plain word is its own value
  } else if (tok.size() > 2 || (tok.size() == 2 && std::string(kStringForms).find(Upper(tok[1])) ==
                                                       std::string::npos)) {
    report("unknown type " + tok);
    result = NextWord(rest);
  } else {
    const char form = tok.size() == 1 ? '\0' : Upper(tok[1]);
    switch (form) {
      case '\0':
        result = std::string(1, static_cast<char>(ConvertToByte(script, rest, false)));
        break;
      case '+': {
        // Two statements, since the left part must be taken off `rest` before the right one: "@+
        // ab cd" gives "abcd".
        result = ConvertToString(script, rest, false);
        result += ConvertToString(script, rest, false);
        break;
      }
      case '.': break;
      case '@': result = std::string(ConvertToByte(script, rest, false), ' '); break;
      case 'B': case 'D': case 'H': case 'O': {
        // Negative integers are written as their unsigned 32-bit pattern: "@D D -1" gives
        // "4294967295".
        const uint32_t v = static_cast<uint32_t>(ConvertToInteger(script, rest, false));
        result = TrimBlanks(FormatUnsigned(v, Base(form)));
        break;
      }
      case 'R': result = TrimBlanks(FormatReal(ConvertToReal(script, rest, false))); break;
      case 'F': result = LeadingLetters(ConvertToString(script, rest, false)); break;
      case 'P': {
        const std::string s = ConvertToString(script, rest, false);
        result = s.substr(LeadingLetters(s).size());
        break;
      }
      case 'L': result = LowerCase(ConvertToString(script, rest, false)); break;
      case 'U': result = UpperCase(ConvertToString(script, rest, false)); break;
      case 'V': {
        std::string name = ConvertToString(script, rest, false);
        CheckVariableName(script, name);
        const ScriptVariable* var = script.variables.Find(name);
        if (var == nullptr || var->type == VariableType::None)
          report("Unknown variable name (" + name + ")");
        else if (var->type == VariableType::Byte)
          result = std::string(1, static_cast<char>(var->byteValue));
        else if (var->type == VariableType::String)
          result = var->stringValue;
        else
          report("Illegal variable type (" + name + ")");
        break;
      }
    }
  }
  if (mustConsumeAll && !rest.empty()) report("The rest of the string is not empty (" + rest + ")");
  // Stored after failures as well, so the caller continues behind the words already used.
  text = rest;
  return Cut(result);
}

}  // namespace glymix
