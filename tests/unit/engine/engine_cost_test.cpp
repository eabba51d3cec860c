// The passes over a font with tens of thousands of LIGTABLE records, all of
// them pulled in by INCLUDECHAR LIGTABLE, keep to a walk per label or SKIP:
// nothing quadratic in the number of records. The time limit is far above
// what the passes need, and far below what a pass quadratic in the records
// would take.

#include <gtest/gtest.h>

#include <chrono>
#include <random>

#include "driver/run_context.h"
#include "engine/cleaning_pass.h"
#include "engine/conversion_pass.h"
#include "engine/font_check.h"
#include "engine/joining_pass.h"
#include "engine/lig_program.h"
#include "engine/own_lig_table.h"
#include "engine/virtual_char_check.h"
#include "unit/test_context.h"

namespace glymix {
namespace {

LigRecord* Append(RunContext& ctx, LigList& list, TLig kind, uint8_t char1, uint8_t char2 = 0) {
  LigRecord* r = ctx.model.ligPool.New();
  r->kind = kind;
  r->char1 = char1;
  r->char2 = char2;
  r->kern = 0.01L;
  list.PushBack(r);
  return r;
}

TEST(EngineCost, TensOfThousandsOfRecordsWithIncludeCharLigTable) {
  testing::TestContext t;
  RunContext& ctx = t.ctx;
  FontModel& m = ctx.model;
  WorkFont& font = m.work;
  std::mt19937 random(5);
  auto anyChar = [&] { return static_cast<uint8_t>(1 + random() % 250); };

  // Characters 1..250, each with a program of 120 KRNs, a SKIP over two
  // instructions and a LIG; every fifth program runs into the next label.
  for (int c = 1; c <= 250; ++c) {
    font.chars[c].present = true;
    font.chars[c].charWd = 0.5L;
    Append(ctx, font.ligList, TLig::Label, static_cast<uint8_t>(c));
    for (int k = 0; k < 120; ++k) Append(ctx, font.ligList, TLig::Krn, anyChar());
    Append(ctx, font.ligList, TLig::Skip, 2);
    Append(ctx, font.ligList, TLig::Krn, anyChar());
    Append(ctx, font.ligList, TLig::Lig, anyChar(), anyChar());
    Append(ctx, font.ligList, TLig::Krn, anyChar());
    if (c % 5 != 0) Append(ctx, font.ligList, TLig::Stop, 0);
  }
  Append(ctx, font.ligList, TLig::Stop, 0);
  ASSERT_GT(font.ligList.size(), 30000u);
  // The MAP TABLE's own program for every code in use.
  for (int c = 1; c <= 250; ++c) {
    Append(ctx, m.settings.ownLigTable, TLig::Label, static_cast<uint8_t>(c));
    for (int k = 0; k < 10; ++k) Append(ctx, m.settings.ownLigTable, TLig::Krn, anyChar());
    Append(ctx, m.settings.ownLigTable, TLig::Stop, 0);
  }
  m.slots[0].defined = true;
  VirtualChar& a = m.chars[1];
  a.glyph = GlyphSource::Mapped;
  a.map.character = 1;
  a.map.characterGiven = a.map.fontGiven = true;
  ctx.model.work.options.includeChar = IncludeCharMode::LigTable;

  const auto start = std::chrono::steady_clock::now();
  FontCheck(ctx.report, ctx.model.settings, font.header.data, font.header.fontDimen,
            font.boundaryChar, PresentShapes(font.chars), font.ligList);
  CleaningPass(FontPassOf(ctx.report, ctx.model, 0));
  ConversionPass(FontPassOf(ctx.report, ctx.model, 0));
  JoiningPass(FontPassOf(ctx.report, ctx.model, 0), ctx.model.joinedLigList, ctx.model.joinedBoundaryList);
  CheckVirtualChars(ctx.report, ctx.model);
  CheckOwnLigtable(ctx.report, ctx.model, true);
  MergeOwnLigtable(ctx.report, ctx.model);
  PurgeLigList(ctx.model.settings, ctx.model.ligPool, m.joinedLigList, true);
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;

  // Every character came in, so every program stays, with the MAP TABLE's
  // records at the heads of the programs.
  for (int c = 1; c <= 250; ++c) EXPECT_TRUE(font.chars[c].included) << c;
  EXPECT_GT(m.joinedLigList.size(), 32000u);
  EXPECT_FALSE(ctx.state.errorFlag);
  EXPECT_LT(elapsed.count(), 1.0);
}

}  // namespace
}  // namespace glymix
