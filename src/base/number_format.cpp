#include "base/number_format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace glymix {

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
  int exponent = std::atoi(p + 1);
  std::string kept = all.substr(0, static_cast<std::size_t>(count));
  if (all[static_cast<std::size_t>(count)] >= '5') {
    int i = count - 1;
    while (i >= 0 && kept[static_cast<std::size_t>(i)] == '9') {
      kept[static_cast<std::size_t>(i)] = '0';
      --i;
    }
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

// 10^0 .. 10^27, each exact in an 80-bit real (5^27 < 2^64).
constexpr long double kPowersOfTen[28] = {
    1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,
    1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L,
    1e20L, 1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L};

// |x| rounded to 8 significant digits as RoundDecimal(x, 8) rounds it, in
// a few real operations instead of a 24-digit conversion: z = |x| scaled
// to 8 digits before the point carries a relative error of at most 2^-64
// (one product or quotient by an exact power of ten), so its integer part
// and the round-up decision are those of the exact value unless the
// fraction lies near one half. There, and outside 1e-10 .. 1e18, the
// caller takes the exact path. False when the fast path cannot decide.
bool RoundEightDigits(long double x, Decimal& d) {
  const long double a = std::fabs(x);
  if (!(a >= 1e-10L && a < 1e18L)) return false;
  // floor(log10 a) is this estimate or one more; the loop below settles it.
  int e10 = static_cast<int>(std::floor(std::ilogb(a) * 0.30102999566398120));
  long double z = 0.0L;
  for (int attempt = 0; attempt < 3; ++attempt) {
    const int k = 7 - e10;  // in -11 .. 18 here
    z = k >= 0 ? a * kPowersOfTen[k] : a / kPowersOfTen[-k];
    if (z < 1e7L) {
      --e10;
    } else if (z >= 1e8L) {
      ++e10;
    } else {
      break;
    }
    z = 0.0L;
  }
  if (z < 1e7L || z >= 1e8L) return false;
  long double whole = std::floor(z);
  const long double fraction = z - whole;  // exact: z is below 2^27
  if (std::fabs(fraction - 0.5L) < 1e-6L) return false;
  if (fraction > 0.5L) whole += 1.0L;
  uint32_t digits = static_cast<uint32_t>(whole);
  if (digits == 100000000u) {
    digits = 10000000u;
    ++e10;
  }
  char buf[9];
  for (int i = 7; i >= 0; --i) {
    buf[i] = static_cast<char>('0' + digits % 10u);
    digits /= 10u;
  }
  d.digits.assign(buf, 8);
  d.exponent = e10;
  return true;
}

}  // namespace

std::string FormatInt(int32_t v) { return std::to_string(v); }

std::string FormatByte(uint8_t v) { return std::to_string(v); }

std::string FormatDec3(uint8_t v) {
  const char text[3] = {static_cast<char>('0' + v / 100), static_cast<char>('0' + v / 10 % 10),
                        static_cast<char>('0' + v % 10)};
  return std::string(text, 3);
}

std::string FormatOct3(uint8_t v) {
  const char text[3] = {static_cast<char>('0' + (v >> 6)), static_cast<char>('0' + ((v >> 3) & 7)),
                        static_cast<char>('0' + (v & 7))};
  return std::string(text, 3);
}

std::string FormatHex2(uint8_t v) {
  const char text[2] = {kDigits[v >> 4], kDigits[v & 15]};
  return std::string(text, 2);
}

std::string FormatUnsigned(uint32_t v, int radix) {
  if (v == 0) return "0";
  std::string out;
  while (v != 0) {
    out.insert(out.begin(), kDigits[v % static_cast<uint32_t>(radix)]);
    v /= static_cast<uint32_t>(radix);
  }
  return out;
}

namespace {

// The number form of a code: "D 065", "O 101", "H 41".
CharCodeText CodeNumberText(uint8_t c, OutputNumberForm form) {
  switch (form) {
    case OutputNumberForm::Decimal:
      return {{'D', ' ', static_cast<char>('0' + c / 100), static_cast<char>('0' + c / 10 % 10),
               static_cast<char>('0' + c % 10)},
              5};
    case OutputNumberForm::Hexadecimal: return {{'H', ' ', kDigits[c >> 4], kDigits[c & 15]}, 4};
    case OutputNumberForm::Octal: break;
  }
  return {{'O', ' ', static_cast<char>('0' + (c >> 6)), static_cast<char>('0' + ((c >> 3) & 7)),
           static_cast<char>('0' + (c & 7))},
          5};
}

}  // namespace

std::string FormatCodeNumber(uint8_t c, OutputNumberForm form) {
  return std::string(CodeNumberText(c, form).view());
}

CharCodeText CharCodeTextOf(uint8_t c, OutputCharForm charForm, OutputNumberForm numberForm) {
  const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  const bool digit = c >= '0' && c <= '9';
  bool asChar = false;
  switch (charForm) {
    case OutputCharForm::AllChar: asChar = (c >= 33 && c <= 39) || (c >= 42 && c <= 126); break;
    case OutputCharForm::Alpha: asChar = letter; break;
    case OutputCharForm::AlphaNum: asChar = letter || digit; break;
    case OutputCharForm::AllCode: asChar = false; break;
  }
  if (asChar) return {{'C', ' ', static_cast<char>(c)}, 3};
  return CodeNumberText(c, numberForm);
}

std::string FormatCharCode(uint8_t c, OutputCharForm charForm, OutputNumberForm numberForm) {
  return std::string(CharCodeTextOf(c, charForm, numberForm).view());
}

std::string FormatRealSci(long double x) {
  if (!std::isfinite(x)) return std::isnan(x) ? " NaN" : (x < 0 ? "-Inf" : " Inf");
  Decimal d = RoundDecimal(x, 15);
  std::string out;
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
  Decimal d;
  if (x == 0.0L || !RoundEightDigits(x, d)) d = RoundDecimal(x, 8);
  const char* digits = d.digits.data();
  int n = static_cast<int>(d.digits.size());
  while (n > 0 && digits[n - 1] == '0') --n;
  const int e = d.exponent;
  // Written into a buffer of its own: at most a sign, 19 digits and ".0",
  // or 8 digits with a point and a four-digit exponent.
  char out[48];
  int len = 0;
  bool point = false;
  auto put = [&](char c) {
    out[len++] = c;
    if (c == '.') point = true;
  };
  auto putDigits = [&](int from) {
    for (int i = from; i < n; ++i) put(digits[i]);
  };
  auto putNumber = [&](int v) {
    char rev[12];
    int k = 0;
    do {
      rev[k++] = static_cast<char>('0' + v % 10);
      v /= 10;
    } while (v != 0);
    while (k > 0) put(rev[--k]);
  };
  if (x < 0.0L && n != 0) put('-');
  if (n == 0) {
    put('0');
  } else if (e >= 0 && e <= 18) {
    for (int i = 0; i <= e; ++i) put(i < n ? digits[i] : '0');
    if (e <= 16 && n > e + 1) {
      put('.');
      putDigits(e + 1);
    }
  } else if (e >= 19) {
    put(digits[0]);
    put('.');
    putDigits(1);
    put('E');
    put('+');
    putNumber(e);
  } else if (e >= -10) {
    put('0');
    put('.');
    for (int i = 0; i < -e - 1; ++i) put('0');
    putDigits(0);
  } else {
    put(digits[0]);
    put('.');
    putDigits(1);
    put('E');
    put('-');
    putNumber(-e);
  }
  if (!point) {
    put('.');
    put('0');
  }
  return std::string(out, static_cast<std::size_t>(len));
}

}  // namespace glymix

namespace glymix {

DecimalReading ReadDecimal(std::string_view text) {
  DecimalReading r;
  long double scale = 1.0L;  // 10 to the number of fraction digits so far
  bool point = false;
  for (char c : text) {
    if (c == '.') {
      if (point) ++r.extraPoints;
      point = true;
    } else if (c >= '0' && c <= '9') {
      if (point) {
        scale *= 10.0L;
        r.value += (c - '0') / scale;
      } else {
        r.value = r.value * 10.0L + (c - '0');
      }
    } else if (!r.nonDigit) {
      r.nonDigit = true;
      r.extraPointsBeforeNonDigit = r.extraPoints;
    }
  }
  return r;
}

}  // namespace glymix
