/*
 * Turns integers, character codes and reals into the text forms of the output. The two real
 * formats share RoundDecimal, which yields a fixed count of decimal digits and an exponent; they
 * differ in how they lay these out. Both deal with NaN and infinities first, since RoundDecimal
 * needs a finite value. Character codes pass through FormatCharCode, which falls back to
 * FormatCodeNumber when the code is not to be shown as a character.
 */
#include "driver/number_format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace glymix {

// The order carries the meaning: slope (R, I) changes fastest, then weight (M, B, L), then
// expansion (R, C, E). Entry 9 = 6 + 2 + 1 is therefore "BIC".
const char* const kFaceCodes[18] = {"MRR", "MIR", "BRR", "BIR", "LRR", "LIR",
                                    "MRC", "MIC", "BRC", "BIC", "LRC", "LIC",
                                    "MRE", "MIE", "BRE", "BIE", "LRE", "LIE"};

namespace {

const char kDigits[] = "0123456789ABCDEF";

struct Decimal {
  std::string digits;  // significant digits, first one non-zero (or "0")
  int exponent = 0;    // value = d1.d2d3... x 10^exponent
};

// |x| rounded to `count` significant digits, a 5 in the next digit
// rounding up (away from zero).
Decimal RoundDecimal(long double x, int count) {
  Decimal d;
  x = std::fabs(x);
  if (x == 0.0L) {
    // FormatReal strips these zeros down to nothing and knows a zero by that.
    d.digits = std::string(static_cast<std::size_t>(count), '0');
    return d;
  }
  // 24 significant digits are more than an 80-bit real holds, so the
  // digit after the cut is the true one.
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.23Le", x);
  std::string all;
  const char* p = buf;
  for (; *p && *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9') all += *p;
  // The loop stopped at the "e", so p + 1 is the signed exponent.
  int exponent = std::atoi(p + 1);
  std::string kept = all.substr(0, static_cast<std::size_t>(count));
  // Reads the digit after the cut, so count must stay below the 24 digits in all; the callers ask
  // for 8 and 15.
  if (all[static_cast<std::size_t>(count)] >= '5') {
    int i = count - 1;
    while (i >= 0 && kept[static_cast<std::size_t>(i)] == '9') {
      kept[static_cast<std::size_t>(i)] = '0';
      --i;
    }
    // The carry ran through every digit: 9.99999996 cut to 8 digits turns from "99999999" into
    // "00000000", then into "10000000" with the exponent raised from 0 to 1. Dropping the last
    // zero keeps the length at count.
    if (i < 0) {
      kept.insert(kept.begin(), '1');
      kept.pop_back();
      ++exponent;
    } else {
      ++kept[static_cast<std::size_t>(i)];
    }
  }
  d.digits = kept;
  d.exponent = exponent;
  return d;
}

}  // namespace

std::string FormatInt(int32_t v) { return std::to_string(v); }

std::string FormatByte(uint8_t v) { return std::to_string(v); }

std::string FormatDec3(uint8_t v) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%03u", static_cast<unsigned>(v));
  return buf;
}

std::string FormatOct3(uint8_t v) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%03o", static_cast<unsigned>(v));
  return buf;
}

std::string FormatHex2(uint8_t v) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02X", static_cast<unsigned>(v));
  return buf;
}

// The digits come out lowest first and are put in front. The radix must lie between 2 and 16:
// kDigits has 16 digits, and dividing by 1 would never reach zero.
std::string FormatUnsigned(uint32_t v, int radix) {
  if (v == 0) return "0";
  std::string out;
  while (v != 0) {
    out.insert(out.begin(), kDigits[v % static_cast<uint32_t>(radix)]);
    v /= static_cast<uint32_t>(radix);
  }
  return out;
}

std::string FormatCodeNumber(uint8_t c, OutputNumberForm form) {
  switch (form) {
    case OutputNumberForm::Decimal: return "D " + FormatDec3(c);
    case OutputNumberForm::Octal: return "O " + FormatOct3(c);
    case OutputNumberForm::Hexadecimal: return "H " + FormatHex2(c);
  }
  return "O " + FormatOct3(c);
}

std::string FormatCharCode(uint8_t c, OutputCharForm charForm, OutputNumberForm numberForm) {
  const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  const bool digit = c >= '0' && c <= '9';
  bool asChar = false;
  switch (charForm) {
    // Codes 40 and 41 are left out because parentheses delimit the properties of a property list;
    // "(" is written as a number, "O 050" in octal.
    case OutputCharForm::AllChar: asChar = (c >= 33 && c <= 39) || (c >= 42 && c <= 126); break;
    case OutputCharForm::Alpha: asChar = letter; break;
    case OutputCharForm::AlphaNum: asChar = letter || digit; break;
    case OutputCharForm::AllCode: asChar = false; break;
  }
  if (asChar) return std::string("C ") + static_cast<char>(c);
  return FormatCodeNumber(c, numberForm);
}

std::string FormatRealSci(long double x) {
  if (!std::isfinite(x)) return std::isnan(x) ? " NaN" : (x < 0 ? "-Inf" : " Inf");
  Decimal d = RoundDecimal(x, 15);
  std::string out;
  // A blank holds the place of the minus sign, so finite values line up: 0.5 gives "
  // 5.00000000000000E-0001".
  out += x < 0.0L ? '-' : ' ';
  out += d.digits[0];
  out += '.';
  out += d.digits.substr(1);
  out += 'E';
  out += d.exponent < 0 ? '-' : '+';
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d", std::abs(d.exponent));
  out += buf;
  return out;
}

std::string FormatReal(long double x) {
  if (!std::isfinite(x)) return std::isnan(x) ? "NaN" : (x < 0 ? "-Inf" : "Inf");
  Decimal d = RoundDecimal(x, 8);
  std::string digits = d.digits;
  while (!digits.empty() && digits.back() == '0') digits.pop_back();
  const int n = static_cast<int>(digits.size());
  const int e = d.exponent;
  std::string out;
  if (n == 0) {
    out = "0";
  } else if (e >= 0 && e <= 18) {
    // Places beyond the kept digits are filled with zeros: 1e10 has the single digit "1" and e =
    // 10, so ten zeros follow it.
    for (int i = 0; i <= e; ++i) out += i < n ? digits[static_cast<std::size_t>(i)] : '0';
    if (e <= 16 && n > e + 1) {
      out += '.';
      out.append(digits, static_cast<std::size_t>(e + 1), std::string::npos);
    }
  } else if (e >= 19) {
    out = digits.substr(0, 1) + "." + digits.substr(1) + "E+" + std::to_string(e);
  } else if (e >= -10) {
    // For 0.025 the digits are "25" and e is -2, so one zero goes between the point and the
    // digits.
    out = "0." + std::string(static_cast<std::size_t>(-e - 1), '0') + digits;
  } else {
    out = digits.substr(0, 1) + "." + digits.substr(1) + "E-" + std::to_string(-e);
  }
  if (x < 0.0L && n != 0) out.insert(out.begin(), '-');
  // A whole number still reads as a real: 3 becomes "3.0".
  if (out.find('.') == std::string::npos) out += ".0";
  return out;
}

}  // namespace glymix
