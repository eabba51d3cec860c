#pragma once
// Shrinks a generated MAP TABLE whose run fails to a small table that
// fails the same way: operators and sub-operators are taken out, one
// parenthesised list at a time, as long as the run keeps its failure
// class. The result is what a finding is reported with.

#include <string>

#include "font_source.h"
#include "generated_run.h"
#include "table_generator.h"

namespace glymix_gen {

struct Reduction {
  GeneratedTable table;  // the smallest table found; its fonts are those of the original
  std::string failureClass;
  int runs = 0;  // glymix runs it took
};

// `table` must fail; the reduction keeps the class of its failure.
Reduction ReduceTable(const GeneratedTable& table, const FontSource& fonts, const RunOptions& options);

}  // namespace glymix_gen
