#include "model/lig_record_text.h"

#include <gtest/gtest.h>

#include <string>

namespace glymix {
namespace {

struct RecordTextCase {
  TLig kind;
  uint8_t char1;
  uint8_t char2;
  long double kern;
  const char* text;
};

// Every kind of record in its property-list form, the codes as the caller
// writes them (here a long form, so that texts of every length are made).
TEST(LigRecordText, EveryKindInPropertyListForm) {
  const RecordTextCase cases[] = {
      {TLig::Label, 'A', 0, 0.0L, "(LABEL <65>)"},
      {TLig::LabelBoundary, 0, 0, 0.0L, "(LABEL BOUNDARYCHAR)"},
      {TLig::Krn, 'B', 0, -0.5L, "(KRN <66> R -0.5)"},
      {TLig::Krn, 255, 0, -0.123456789L, "(KRN <255> R -0.12345679)"},
      {TLig::Stop, 0, 0, 0.0L, "(STOP)"},
      {TLig::Skip, 3, 0, 0.0L, "(SKIP D 3)"},
      {TLig::Lig, 'f', 'i', 0.0L, "(LIG <102> <105>)"},
      {TLig::SlashLig, 1, 2, 0.0L, "(/LIG <1> <2>)"},
      {TLig::SlashLigGt, 1, 2, 0.0L, "(/LIG> <1> <2>)"},
      {TLig::LigSlash, 1, 2, 0.0L, "(LIG/ <1> <2>)"},
      {TLig::LigSlashGt, 1, 2, 0.0L, "(LIG/> <1> <2>)"},
      {TLig::SlashLigSlash, 1, 2, 0.0L, "(/LIG/ <1> <2>)"},
      {TLig::SlashLigSlashGt, 1, 2, 0.0L, "(/LIG/> <1> <2>)"},
      {TLig::SlashLigSlashGtGt, 200, 201, 0.0L, "(/LIG/>> <200> <201>)"},
  };
  const CodeText code = [](uint8_t c) { return "<" + std::to_string(c) + ">"; };
  for (const RecordTextCase& c : cases) {
    LigRecord r;
    r.kind = c.kind;
    r.char1 = c.char1;
    r.char2 = c.char2;
    r.kern = c.kern;
    EXPECT_EQ(LigRecordText(r, code), c.text);
  }
}

}  // namespace
}  // namespace glymix
