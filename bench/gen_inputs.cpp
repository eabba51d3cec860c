// gen_inputs: writes the inputs of the glymix benchmark into a directory.
//
//   gen_inputs <output directory>
//
// It writes
//   BF00.PL .. BF50.PL   51 component fonts of 256 characters, each with a
//                        LIGTABLE of a few thousand KRN and LIG records,
//   BENCH51.TBF          a MAP TABLE that uses all 51 of them, every font
//                        with INCLUDECHAR LIGTABLE and automatic mapping,
//   BS01.PL BS04.PL BS16.PL
//                        one font whose LIGTABLE grows 1x, 4x and 16x,
//   SCALE01.TBF SCALE04.TBF SCALE16.TBF
//                        a MAP TABLE for each of them,
//   MANIFEST             one line per font: file name, LIGTABLE records,
//                        of them instructions (KRN and LIG), labels, SKIPs.
//
// The property lists are written the way tftopl writes them (header, FONTDIMEN,
// LIGTABLE, then the characters), with DESIGNUNITS 1000. The programs use
// the forms real fonts use: several LABELs in front of one program, and
// programs that SKIP over another character's instructions into a tail they
// share with it. Every SKIP count stays at or below 127, ligatures are plain
// LIG (no ligature loops are possible), kern amounts come from a palette of
// a hundred-odd values, so pltotf compiles the files (the 16x font is meant
// for glymix only: a TFM LIGTABLE cannot hold that many instructions).
//
// The output depends on nothing but this program: its own random generator,
// integer arithmetic for every number written, no locale.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

// splitmix64: small, fast, and the same sequence on every platform.
class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed) {}

  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }

  // Uniform in [lo, hi] (the slight modulo bias does not matter here).
  int Between(int lo, int hi) {
    return lo + static_cast<int>(Next() % static_cast<uint64_t>(hi - lo + 1));
  }

  // True with probability percent / 100.
  bool Percent(int percent) { return Between(0, 99) < percent; }

  void Shuffle(std::vector<int>& v) {
    for (size_t i = v.size(); i > 1; --i) {
      size_t j = static_cast<size_t>(Next() % i);
      std::swap(v[i - 1], v[j]);
    }
  }

 private:
  uint64_t state_;
};

// A character code as tftopl writes it: "C x" for letters and digits,
// otherwise octal.
std::string Code(int c) {
  bool alnum = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') ||
               (c >= 'a' && c <= 'z');
  char buf[16];
  if (alnum) {
    std::snprintf(buf, sizeof buf, "C %c", static_cast<char>(c));
  } else {
    std::snprintf(buf, sizeof buf, "O %o", static_cast<unsigned>(c));
  }
  return buf;
}

// A real given in tenths of a design unit, e.g. -375 -> "R -37.5".
std::string Real(int tenths) {
  char buf[32];
  int mag = tenths < 0 ? -tenths : tenths;
  std::snprintf(buf, sizeof buf, "R %s%d.%d", tenths < 0 ? "-" : "", mag / 10,
                mag % 10);
  return buf;
}

struct FontStats {
  std::string file;
  long records = 0;
  long instructions = 0;
  long labels = 0;
  long skips = 0;
};

// Right-hand characters of the instructions: drawn from a shuffled deck of
// all 256 codes, so a program names each character once until the deck is
// used up (only the longest programs of the scaled fonts repeat a pair).
class Deck {
 public:
  explicit Deck(Random& rng) : rng_(rng), cards_(256) {
    for (int i = 0; i < 256; ++i) cards_[i] = i;
    Restart();
  }
  void Restart() {
    rng_.Shuffle(cards_);
    pos_ = 0;
  }
  int Draw() {
    if (pos_ == cards_.size()) Restart();
    return cards_[pos_++];
  }

 private:
  Random& rng_;
  std::vector<int> cards_;
  size_t pos_ = 0;
};

class FontWriter {
 public:
  FontWriter(std::ostream& out, Random& rng, FontStats& stats)
      : out_(out), rng_(rng), stats_(stats), deck_(rng) {
    // A palette of kern amounts per font, as a real font has: mostly
    // negative kerns, some positive ones, none zero.
    for (int i = 0; i < 120; ++i) {
      int kern = rng_.Between(-1200, 500);
      kerns_.push_back(kern == 0 ? -5 : kern);
    }
  }

  void Label(int c) {
    out_ << "   (LABEL " << Code(c) << ")\n";
    ++stats_.records;
    ++stats_.labels;
  }
  void BoundaryLabel() {
    out_ << "   (LABEL BOUNDARYCHAR)\n";
    ++stats_.records;
    ++stats_.labels;
  }
  void Stop() {
    out_ << "   (STOP)\n";
    ++stats_.records;
  }
  void Skip(int n) {
    out_ << "   (SKIP D " << n << ")\n";
    ++stats_.records;
    ++stats_.skips;
  }
  // n instructions whose right characters come from the deck; one in five
  // is a ligature.
  void Instructions(int n) {
    for (int i = 0; i < n; ++i) {
      int right = deck_.Draw();
      if (rng_.Percent(20)) {
        out_ << "   (LIG " << Code(right) << " " << Code(rng_.Between(0, 255))
             << ")\n";
      } else {
        int kern = kerns_[static_cast<size_t>(rng_.Between(0, 119))];
        out_ << "   (KRN " << Code(right) << " " << Real(kern) << ")\n";
      }
      ++stats_.records;
      ++stats_.instructions;
    }
  }
  void NewProgram() { deck_.Restart(); }

 private:
  std::ostream& out_;
  Random& rng_;
  FontStats& stats_;
  Deck deck_;
  std::vector<int> kerns_;
};

// One property-list font. scale multiplies the length of every program.
FontStats WriteFont(const std::string& dir, const std::string& name,
                    uint64_t seed, int scale, const std::string& family) {
  FontStats stats;
  stats.file = name + ".PL";
  std::ofstream out(dir + "/" + stats.file, std::ios::binary);
  if (!out) {
    std::cerr << "gen_inputs: cannot create " << dir << "/" << stats.file
              << "\n";
    std::exit(1);
  }
  Random rng(seed);

  int boundary = rng.Between(0, 255);
  out << "(FAMILY " << family << ")\n";
  out << "(FACE F MRR)\n";
  out << "(CODINGSCHEME GLYMIX BENCHMARK)\n";
  out << "(DESIGNSIZE R 10.0)\n";
  out << "(DESIGNUNITS R 1000.0)\n";
  out << "(COMMENT DESIGNSIZE IS IN POINTS)\n";
  out << "(COMMENT OTHER SIZES ARE IN UNITS OF DESIGNSIZE/1000)\n";
  char checksum[32];
  std::snprintf(checksum, sizeof checksum, "O %o",
                static_cast<unsigned>(rng.Next() & 0x7FFFFFFF));
  out << "(CHECKSUM " << checksum << ")\n";
  out << "(BOUNDARYCHAR " << Code(boundary) << ")\n";
  out << "(FONTDIMEN\n"
         "   (SLANT R 0.0)\n"
         "   (SPACE R 333.3)\n"
         "   (STRETCH R 166.7)\n"
         "   (SHRINK R 111.1)\n"
         "   (XHEIGHT R 430.6)\n"
         "   (QUAD R 1000.0)\n"
         "   (EXTRASPACE R 111.1)\n"
         "   )\n";

  // Every character gets exactly one LABEL; the labels are dealt out in
  // random order to the programs.
  std::vector<int> order(256);
  for (int i = 0; i < 256; ++i) order[i] = i;
  rng.Shuffle(order);
  size_t nextLabel = 0;
  auto labels = [&](FontWriter& w, int wanted) {
    for (int i = 0; i < wanted && nextLabel < order.size(); ++i) {
      w.Label(order[nextLabel++]);
    }
  };
  auto groupSize = [&]() {
    int roll = rng.Between(0, 99);
    return roll < 65 ? 1 : roll < 90 ? 2 : 3;
  };

  out << "(LIGTABLE\n";
  FontWriter w(out, rng, stats);
  bool first = true;
  while (nextLabel < order.size()) {
    int total = rng.Between(14, 40) * scale;
    w.NewProgram();
    if (first) {
      // The boundary program shares the first character's program.
      w.BoundaryLabel();
    }
    labels(w, groupSize());
    if (!first && rng.Percent(30) && nextLabel < order.size()) {
      // head of the first labels, SKIP over the instructions of the
      // second labels, then the tail both programs share.
      int head = total / 3 > 0 ? total / 3 : 1;
      int skipped = total / 3 > 127 ? 127 : (total / 3 > 0 ? total / 3 : 1);
      int tail = total - head - skipped > 0 ? total - head - skipped : 1;
      w.Instructions(head);
      w.Skip(skipped);
      labels(w, groupSize());
      w.Instructions(skipped);
      w.Instructions(tail);
    } else {
      w.Instructions(total);
    }
    w.Stop();
    first = false;
  }
  out << "   )\n";

  // The metrics come from palettes as small as a TFM file's tables (at
  // most 255 widths, 15 heights, 15 depths, 63 italic corrections besides
  // zero), so pltotf has nothing to round.
  auto palette = [&](int count, int lo, int hi) {
    std::vector<int> values;
    for (int i = 0; i < count; ++i) values.push_back(rng.Between(lo, hi));
    return values;
  };
  auto pick = [&](const std::vector<int>& values) {
    return values[static_cast<size_t>(
        rng.Between(0, static_cast<int>(values.size()) - 1))];
  };
  const std::vector<int> widths = palette(200, 2000, 11000);
  const std::vector<int> heights = palette(15, 1, 7500);
  const std::vector<int> depths = palette(15, 1, 2500);
  const std::vector<int> italics = palette(40, 1, 600);
  for (int c = 0; c < 256; ++c) {
    out << "(CHARACTER " << Code(c) << "\n";
    out << "   (CHARWD " << Real(pick(widths)) << ")\n";
    out << "   (CHARHT " << Real(rng.Percent(5) ? 0 : pick(heights)) << ")\n";
    out << "   (CHARDP " << Real(rng.Percent(70) ? 0 : pick(depths)) << ")\n";
    if (rng.Percent(15)) {
      out << "   (CHARIC " << Real(pick(italics)) << ")\n";
    }
    out << "   )\n";
  }
  if (!out.flush()) {
    std::cerr << "gen_inputs: cannot write " << dir << "/" << stats.file
              << "\n";
    std::exit(1);
  }
  return stats;
}

struct MapFont {
  std::string fontName;
  std::string autoMap;
};

void WriteMapTable(const std::string& dir, const std::string& name,
                   const std::string& title, const std::vector<MapFont>& fonts) {
  std::string file = dir + "/" + name + ".TBF";
  std::ofstream out(file, std::ios::binary);
  if (!out) {
    std::cerr << "gen_inputs: cannot create " << file << "\n";
    std::exit(1);
  }
  out << "(COMMENT " << title << ")\n";
  out << "(VTITLE " << title << ")\n";
  out << "(OUTPUT " << name << ")\n";
  out << "(OPTIONS (NOSCREEN) (INCLUDECHAR (LIGTABLE)))\n";
  for (size_t i = 0; i < fonts.size(); ++i) {
    out << "(MAPFONT D " << i << "\n"
        << "   (FONTNAME " << fonts[i].fontName << ")\n"
        << "   (" << fonts[i].autoMap << ")\n"
        << "   (INCLUDECHAR (LIGTABLE))\n"
        << "   )\n";
  }
  if (!out.flush()) {
    std::cerr << "gen_inputs: cannot write " << file << "\n";
    std::exit(1);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: gen_inputs <output directory>\n";
    return 2;
  }
  const std::string dir = argv[1];
  std::vector<FontStats> all;

  // The 51 component fonts. Font 0 maps every code (FULL); the others ask
  // for FULL or 7TO8 as well and find the codes taken, so their programs
  // are read and checked but add no characters.
  std::vector<MapFont> fonts;
  for (int f = 0; f <= 50; ++f) {
    char name[16];
    std::snprintf(name, sizeof name, "BF%02d", f);
    all.push_back(WriteFont(dir, name, 0x51F0 + static_cast<uint64_t>(f), 1,
                            "BENCHF"));
    fonts.push_back({name, f % 2 == 0 ? "FULL" : "7TO8"});
  }
  WriteMapTable(dir, "BENCH51", "GLYMIX BENCHMARK 51 FONTS", fonts);

  // The scaling series: the same font with every program 1, 4 and 16 times
  // as long.
  for (int scale : {1, 4, 16}) {
    char name[16];
    std::snprintf(name, sizeof name, "BS%02d", scale);
    char table[16];
    std::snprintf(table, sizeof table, "SCALE%02d", scale);
    all.push_back(WriteFont(dir, name, 0x5CA1E, scale, "BENCHS"));
    WriteMapTable(dir, table, "GLYMIX BENCHMARK SCALING",
                  {MapFont{name, "FULL"}});
  }

  std::ofstream manifest(dir + "/MANIFEST", std::ios::binary);
  manifest << "# file records instructions labels skips\n";
  for (const FontStats& s : all) {
    manifest << s.file << " " << s.records << " " << s.instructions << " "
             << s.labels << " " << s.skips << "\n";
  }
  if (!manifest.flush()) {
    std::cerr << "gen_inputs: cannot write " << dir << "/MANIFEST\n";
    return 1;
  }
  return 0;
}
