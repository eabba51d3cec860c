/*
 * Turns the text of a property's value into numbers: one byte, four bytes, a fix_word or a single
 * hex digit. The readers take their characters from the PlScanner through Next(), and its `cur`
 * and reading position are the only state they share. Except for the hex digit, a type letter
 * comes first and picks the radix or form of what follows. Bad input is reported through the
 * scanner, and a number is still returned so that the caller can go on.
 */
#include "fontformat/pl_values.h"

#include "fontformat/pl_real.h"

namespace glymix::pl {

namespace {

// Reads before it tests, so whatever `cur` holds on entry, such as a type letter, is left behind;
// only a parenthesis is met again.
void SkipBlanks(PlScanner& s) {
  do s.Next();
  while (s.cur == ' ');
}

bool IsDigit(int c) { return c >= '0' && c <= '9'; }

// Digits in the given radix, for a value that must stay below 256.
int ReadSmallNumber(PlScanner& s, int radix, const char* tooLarge) {
  int acc = 0;
  for (;;) {
    int digit;
    if (IsDigit(s.cur) && s.cur - '0' < radix)
      digit = s.cur - '0';
    else if (radix == 16 && s.cur >= 'A' && s.cur <= 'F')
      digit = s.cur - 'A' + 10;
    else
      break;
    acc = acc * radix + digit;
    // `acc` is at most 255 before each multiplication, so the int cannot overflow: octal 400 runs
    // 4, 32, 256 and is refused, while 377 ends at 255.
    if (acc > 255) {
      s.SkipError(tooLarge);
      acc = 0;
      s.cur = ' ';
    } else {
      s.Next();
    }
  }
  s.Backup();
  return acc;
}

// Xerox face codes: weight M, B, L (0, 2, 4), slope R, I (0, 1),
// expansion R, C, E (0, 6, 12).
int ReadFaceCode(PlScanner& s) {
  // 18 marks a bad letter. Legal sums end at 4 + 1 + 12 = 17 and nothing later lowers `acc`, so
  // one test at the end catches a fault in any position. BIC gives 2 + 1 + 6 = 9.
  int acc;
  if (s.cur == 'B')
    acc = 2;
  else if (s.cur == 'L')
    acc = 4;
  else if (s.cur == 'M')
    acc = 0;
  else
    acc = 18;
  s.Next();
  if (s.cur == 'I')
    ++acc;
  else if (s.cur != 'R')
    acc = 18;
  s.Next();
  if (s.cur == 'C')
    acc += 6;
  else if (s.cur == 'E')
    acc += 12;
  else if (s.cur != 'R')
    acc = 18;
  if (acc >= 18) {
    s.SkipError("Illegal face code, I changed it to MRR");
    acc = 0;
  }
  return acc;
}

}  // namespace

uint8_t ReadByteValue(PlScanner& s) {
  SkipBlanks(s);
  int type = s.cur;
  int acc = 0;
  SkipBlanks(s);
  if (type == 'C') {
    if (s.cur >= '!' && s.cur <= '~' && (s.cur < '(' || s.cur > ')'))
      acc = s.CurrentCode();  // the character as written, not upper case
    else
      s.SkipError("\"C\" value must be standard ASCII and not a paren");
  } else if (type == 'D') {
    acc = ReadSmallNumber(s, 10, "This value shouldn't exceed 255");
  } else if (type == 'O') {
    acc = ReadSmallNumber(s, 8, "This value shouldn't exceed '377");
  } else if (type == 'H') {
    acc = ReadSmallNumber(s, 16, "This value shouldn't exceed \"FF");
  } else if (type == 'F') {
    acc = ReadFaceCode(s);
  } else {
    s.SkipError("You need \"C\" or \"D\" or \"O\" or \"H\" or \"F\" here");
  }
  // Otherwise the value's last character could still stand in `cur` for the caller.
  s.cur = ' ';
  return static_cast<uint8_t>(acc);
}

FourBytes ReadFourBytes(PlScanner& s) {
  SkipBlanks(s);
  FourBytes b{0, 0, 0, 0};
  int radix = 0;
  if (s.cur == 'H')
    radix = 16;
  else if (s.cur == 'O')
    radix = 8;
  else if (s.cur == 'D')
    radix = 10;
  else
    s.SkipError("Decimal (\"D\"), octal (\"O\"), or hex (\"H\") value needed here");
  if (radix == 0) return b;
  SkipBlanks(s);
  // A to F enter the loop for every radix, so an A in an octal value is reported instead of
  // quietly ending the number.
  while (IsDigit(s.cur) || (s.cur >= 'A' && s.cur <= 'F')) {
    int digit = s.cur >= 'A' ? s.cur - 'A' + 10 : s.cur - '0';
    if (digit >= radix) {
      s.SkipError("Illegal digit");
      continue;
    }
    // Multiply the four bytes by the radix and add the digit, from the
    // lowest byte up; a carry out of the highest byte is an overflow.
    int c = b[3] * radix + digit;
    // For H 1FF the last step is 31 * 16 + 15 = 511: 255 stays here and 1 is carried into b[2].
    b[3] = static_cast<uint8_t>(c % 256);
    c = b[2] * radix + c / 256;
    b[2] = static_cast<uint8_t>(c % 256);
    c = b[1] * radix + c / 256;
    b[1] = static_cast<uint8_t>(c % 256);
    c = b[0] * radix + c / 256;
    if (c < 256) {
      b[0] = static_cast<uint8_t>(c);
    } else {
      b = {0, 0, 0, 0};
      if (radix == 8)
        s.SkipError("Sorry, the maximum octal value is O 37777777777");
      else if (radix == 10)
        s.SkipError("Sorry, the maximum decimal value is D 4294967295");
      else
        s.SkipError("Sorry, the maximum hex value is H FFFFFFFF");
    }
    s.Next();
  }
  return b;
}

tfm::FixWord ReadFixValue(PlScanner& s) {
  SkipBlanks(s);
  if (s.cur != 'R' && s.cur != 'D') {
    s.SkipError("An \"R\" or \"D\" value is needed here");
    return 0;
  }
  pl::RealScan scan;
  // Blanks and signs after the type code.
  do {
    s.Next();
    if (s.cur == '-' || s.cur == '+') {
      scan.Sign(static_cast<char>(s.cur));
      // The blank keeps the loop going, so several signs may come, with blanks between them.
      s.cur = ' ';
    }
  } while (s.cur == ' ');
  while (IsDigit(s.cur)) {
    if (!scan.WholeDigit(s.cur - '0')) {
      s.SkipError("Real constants must be less than 2048");
      s.cur = ' ';
    } else {
      s.Next();
    }
  }
  if (s.cur == '.') {
    s.Next();
    while (IsDigit(s.cur)) {
      scan.FractionDigit(s.cur - '0');
      s.Next();
    }
  }
  const RealScan::Result r = scan.Finish();
  if (!r.inRange) s.SkipError("Real constants must be less than 2048");
  return r.value;
}

int ReadHexDigit(PlScanner& s) {
  SkipBlanks(s);
  // A right parenthesis gives 0 and passes the range test below; anything before it in ASCII goes
  // negative and is refused, as is G, which gives 16.
  int a = s.cur - ')';
  if (a > 0) {
    a = s.cur - '0';
    if (s.cur > '9') a = s.cur < 'A' ? -1 : s.cur - 'A' + 10;
  }
  if (a < 0 || a > 15) {
    s.Error("Illegal hexadecimal digit");
    return 0;
  }
  return a;
}

}  // namespace glymix::pl
