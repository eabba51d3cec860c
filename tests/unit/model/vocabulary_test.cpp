#include "model/vocabulary.h"

#include <gtest/gtest.h>

#include <string>

namespace glymix {
namespace {

std::string OrNone(const char* text) { return text ? text : "(none)"; }

// A CODINGSCHEME is known in any case, and only whole.
TEST(KnownEncodingsTest, CodingSchemeNamesItsEncodingFile) {
  const struct {
    const char* scheme;
    const char* file;
  } cases[] = {
      {"TeX text", "7t.enc"},
      {"TEX MATH ITALIC", "texmital.enc"},
      {"Extended TeX Font Encoding - Latin", "ec.enc"},
      {"TeX Base 1", "8r.enc"},
      {"TEX TEXT ", nullptr},
      {"TEX TEX", nullptr},
      {"", nullptr},
  };
  for (const auto& c : cases)
    EXPECT_EQ(OrNone(KnownEncodingOf(c.scheme)), OrNone(c.file)) << c.scheme;
}

// An encoding file is named with its extension or without; the coding
// scheme's look-up also takes it with a directory, the FD's does not.
TEST(KnownEncodingsTest, EncodingFileWithOrWithoutExtension) {
  const struct {
    const char* file;
    const char* scheme;
    const char* fdEncoding;
  } cases[] = {
      {"ec.enc", "EXTENDED TEX FONT ENCODING - LATIN", "T1"},
      {"ec", "EXTENDED TEX FONT ENCODING - LATIN", "T1"},
      {"enc/ec.enc", "EXTENDED TEX FONT ENCODING - LATIN", nullptr},
      {"8r", "TEXBASE1ENCODING", nullptr},
      {"texnansi", nullptr, "LY1"},
      {"cm-super-t2a.enc", nullptr, "T2A"},
      {"ec.en", nullptr, nullptr},
      {"EC.enc", nullptr, nullptr},
      {"ec.enc.enc", nullptr, nullptr},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(OrNone(KnownCodingSchemeOf(c.file)), OrNone(c.scheme)) << c.file;
    EXPECT_EQ(OrNone(FdEncodingOfEncodingFile(c.file)), OrNone(c.fdEncoding)) << c.file;
  }
}

}  // namespace
}  // namespace glymix
