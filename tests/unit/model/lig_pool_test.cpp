// The pool takes back what the purge unlinks and gives it out again: the
// records of one font's dropped programs serve the next font.

#include <gtest/gtest.h>

#include <set>

#include "engine/lig_program.h"
#include "model/lig_list.h"
#include "unit/test_context.h"

namespace glymix {
namespace {

TEST(LigPool, AReleasedRecordComesBackAsAFreshOrCopiedRecord) {
  LigPool pool;
  LigRecord* r = pool.New();
  r->state = LigState::Deleted;
  r->kind = TLig::Krn;
  r->char1 = 7;
  r->kern = 2.5L;
  r->next = r;
  pool.Release(r);
  LigRecord* fresh = pool.New();
  EXPECT_EQ(fresh, r);
  EXPECT_EQ(fresh->next, nullptr);
  EXPECT_EQ(fresh->state, LigState::Idle);
  EXPECT_EQ(fresh->kind, TLig::Label);
  EXPECT_EQ(fresh->char1, 0);
  EXPECT_EQ(fresh->kern, 0.0L);
  LigRecord model;
  model.kind = TLig::Lig;
  model.char1 = 1;
  model.char2 = 2;
  pool.Release(fresh);
  LigRecord* copy = pool.Copy(model);
  EXPECT_EQ(copy, r);
  EXPECT_EQ(copy->kind, TLig::Lig);
  EXPECT_EQ(copy->char2, 2);
  EXPECT_EQ(pool.allocated(), 1u);
}

TEST(LigPool, PurgedRecordsServeTheNextListAndKeptOnesStayApart) {
  testing::TestContext t;
  RunContext& ctx = t.ctx;
  LigPool& pool = ctx.model.ligPool;
  const std::size_t before = pool.allocated();
  std::set<const LigRecord*> kept;
  for (int font = 0; font < 20; ++font) {
    LigList list;
    for (int i = 0; i < 1000; ++i) {
      LigRecord* r = pool.New();
      r->kind = TLig::Krn;
      r->state = i == 0 ? LigState::Active : (i % 2 ? LigState::Idle : LigState::Deleted);
      list.PushBack(r);
    }
    PurgeLigList(ctx.model.settings, ctx.model.ligPool, list, false);
    ASSERT_EQ(list.head, list.tail);
    ASSERT_NE(list.head, nullptr);
    EXPECT_TRUE(kept.insert(list.head).second);  // a kept record is never given out again
  }
  // 20 lists of 1000 records: the 999 dropped records of each list carry
  // the next one.
  EXPECT_LE(pool.allocated() - before, 1000u + 20u);
}

}  // namespace
}  // namespace glymix
