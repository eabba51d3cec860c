#pragma once
// Every capacity limit of glymix in one place: how much a table, a text,
// a nesting or a list may hold. Values beyond them are cut, refused or
// reported where they are read; nothing else states these numbers.

#include <cstddef>
#include <cstdint>

namespace glymix {

// Component fonts: slots 0..50.
constexpr int kMaxFont = 50;
constexpr int kFontSlots = kMaxFont + 1;

// Texts: every text of the program holds at most 255 characters (a TeX
// font name or area may have as many); string variables and CASE strings
// of the macro language at most 127.
constexpr std::size_t kMaxText = 255;
constexpr std::size_t kMaxShortText = 127;
// A default extension ("." and three letters).
constexpr std::size_t kMaxExtensionPart = 4;

// The operator buffer: raw parameter characters one operator may carry.
constexpr int kBufSize = 8192;

// Nesting: open source files (the main file and its LOADs), IF levels of
// the macro language, open "@" parameter files.
constexpr int kMaxSources = 50;
constexpr int kMaxIfLevel = 50;
constexpr std::size_t kMaxParameterFiles = 5;

// Default input directories of /U.
constexpr std::size_t kMaxDefaultDirs = 20;

// Macro-language variables: name length and string value length.
constexpr std::size_t kMaxVariableName = 16;
constexpr std::size_t kMaxVariableString = kMaxShortText;

// FONTDIMEN parameters the model holds (SLANT .. AXISHEIGHT).
constexpr int kFontDimenCount = 22;

// Dimensions: a normalized dimension (in design sizes) and a design size
// must stay below this bound, the fixed-point range of TeX's font files.
constexpr long double kDimensionBound = 2048.0L;
// The largest design size written when a larger one is corrected.
constexpr long double kLargestDesignSize = 2047.99L;

// PUSH levels a DVI list may nest: vptovf's max_stack. The centering of
// a glyph in its box takes one of them.
constexpr std::size_t kDviStackSize = 100;

// Accents one CHARACTER may compose over and under its base glyph.
constexpr std::size_t kMaxAccents = 8;
// TeX takes a font at less than 2048pt only: its sizes in scaled points
// stay below this bound.
constexpr int32_t kTexFontSizeBound = 0x8000000;

// A SKIP count: one byte.
constexpr unsigned kMaxSkipCount = 255;

// The most instructions a SKIP of a TFM file can pass over; a longer one
// is replaced by what it jumps to, in rounds: each round shortens every
// long SKIP, and the copies can lengthen others.
constexpr unsigned kMaxTfmSkip = 127;
constexpr int kMaxSkipRounds = 64;

// Ligature loops broken before the VPL is written; a font with more is
// left to the report of what vptovf would say.
constexpr int kMaxLoopBreaks = 256;

// The most a file read as TFM may have: the largest TFM and room for
// bytes after it.
constexpr std::size_t kMaxTfmFileBytes = 1 << 20;

// The most a file of the TeX tree read for glyph names may have (an
// encoding, a map file, an AFM file, a glyph list): pdftex.map and the
// glyph lists are some hundred kilobytes.
constexpr std::size_t kMaxTexTreeFileBytes = 16u << 20;

// The total work of one run, which nothing a MAP TABLE says can raise (a
// table that LOADs a file twice under an IF doubles its work per level):
// LOADs carried out, lines read from the MAP TABLE, the files it loads and
// the property lists of its fonts, and the size of the LOG. Past one of
// them the run stops with a severe error. The largest real tables stay far
// below: 51 fonts of 256 characters and some 4,200 LIGTABLE records each,
// with TRACE 3, take no LOAD, 360,000 lines and a LOG of 16 MB.
constexpr std::uint64_t kMaxLoads = 10000;
constexpr std::uint64_t kMaxSourceLines = 20000000;
constexpr std::uint64_t kMaxLogBytes = std::uint64_t{256} << 20;
// Room the LOG keeps beyond its limit for the lines that end the run.
constexpr std::uint64_t kLogClosingRoom = std::uint64_t{64} << 10;

// Lines of the list of errors and warnings on standard error (a run of
// codes joined into one counts once); the rest are counted, and the LOG
// has them all.
constexpr std::size_t kMaxListedDiagnostics = 1000;

// An .fd file that glymix adds a shape to: one that has more lines, or a
// longer line, is none that glymix wrote.
constexpr std::size_t kMaxFdFileLines = 4096;
constexpr std::size_t kMaxFdLineLength = 1024;

// HEADER/FONT: no header font was given; a HEADER/FILE that replaced one.
constexpr int16_t kHeaderFontNotGiven = -9999;
constexpr int16_t kHeaderFontReplaced = -1;

}  // namespace glymix
