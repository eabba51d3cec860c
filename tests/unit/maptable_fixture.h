#pragma once
// A fixture for the MAP TABLE and font data readers: it writes small
// input files into a fresh directory, reads them as a run does (with
// inScript set) and gives the messages that reached the console.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "base/line_sink.h"
#include "maptable/font_data_loader.h"
#include "maptable/map_table_reader.h"
#include "output/map_table_writer.h"
#include "test_context.h"

// Reals read from a text, compared to the precision a test can rely on.
#define EXPECT_REAL(actual, expected) \
  EXPECT_NEAR(static_cast<double>(actual), static_cast<double>(expected), 1e-12)

namespace glymix::testing {

class MapTableTest : public ::testing::Test {
 protected:
  // Reads `text` as the MAP TABLE T.TBF.
  void ReadTable(const std::string& text) {
    dir.Write("T.TBF", text);
    ctx.state.inScript = true;
    ReadMapTable(ctx.script, ctx.model, "T");
    ctx.state.inScript = false;
  }
  // Writes the saved table of what was read as BACK.TBF and reads it into
  // `again`, as a later run reads it.
  void ReadBackSavedTable(TestContext& again) {
    MemoryLineSink sink;
    ctx.mapTableName = "T";
    WriteMapTable(ctx.model, ctx.script.variables, {ctx.mapTableName, ctx.Now()}, sink);
    {
      std::ofstream out(dir.path() / "BACK.TBF", std::ios::binary);
      for (const std::string& line : sink.lines) out << line << "\r\n";
    }
    again.ctx.state.inScript = true;
    ReadMapTable(again.ctx.script, again.ctx.model, "BACK");
  }
  // Loads `text` as the font data file F.PL into the work font.
  void LoadFont(const std::string& text) {
    dir.Write("F.PL", text);
    LoadFontNamed("F");
  }
  void LoadFontNamed(const std::string& name) {
    ResetWorkFont(ctx.model.work);
    ctx.state.inScript = true;
    ReadFontData(ctx.script, ctx.model, name, ctx.model.work);
    ctx.state.inScript = false;
  }
  // Loads `text` as the header data file H.PL into the work header.
  void LoadHeader(const std::string& text) {
    dir.Write("H.PL", text);
    ctx.model.work.header.Reset();
    ctx.state.inScript = true;
    ReadHeaderData(ctx.script, ctx.model, "H", ctx.model.work.header);
    ctx.state.inScript = false;
  }

  // The console lines without the reader's file lines and the loaders'
  // "File ... is used to load ..." lines.
  std::vector<std::string> Messages() const {
    std::vector<std::string> out;
    for (const std::string& line : t.ConsoleLines()) {
      if (line.rfind("<", 0) == 0 || line.rfind("File ", 0) == 0) continue;
      out.push_back(line);
    }
    return out;
  }
  bool Logged(const std::string& line) const {
    const std::vector<std::string> m = Messages();
    return std::find(m.begin(), m.end(), line) != m.end();
  }
  int CountOf(const std::string& line) const {
    const std::vector<std::string> m = Messages();
    return static_cast<int>(std::count(m.begin(), m.end(), line));
  }

  VirtualChar& Char(int c) { return ctx.model.chars[static_cast<std::size_t>(c)]; }
  FontSlot& Slot(int n) { return ctx.model.slots[static_cast<std::size_t>(n)]; }
  RunSettings& Settings() { return ctx.model.settings; }
  FontChar& WorkChar(int c) { return ctx.model.work.chars[static_cast<std::size_t>(c)]; }

  TempDir dir;
  TestContext t;
  RunContext& ctx = t.ctx;
};

// The records of a list, in order.
inline std::vector<const LigRecord*> Records(const LigList& list) {
  std::vector<const LigRecord*> out;
  for (const LigRecord* r = list.head; r; r = r->next) out.push_back(r);
  return out;
}

}  // namespace glymix::testing
