#pragma once
// Run-wide values set by the MAP TABLE's top-level operators.

#include <array>
#include <cstdint>
#include <list>
#include <optional>
#include <string>

#include "base/number_format.h"
#include "base/source_position.h"
#include "base/version.h"
#include "model/font_slot.h"
#include "model/glyph_names.h"
#include "model/header_data.h"
#include "model/lig_list.h"

namespace glymix {


// A DISCARDCHAR pair.
struct DiscardEntry {
  uint16_t character = 0;
  uint16_t font = 0;
  SourcePosition at = {};  // the DISCARDCHAR entry that gave it
  GlyphNameUse glyph{};  // the character given by its glyph name
};

// OUTPUT (FD ...): a LaTeX font definition file (.fd) that declares this
// font as one shape of a family. Empty values take their defaults when the
// file is written (output/fd_file.h); the saved table writes only those
// the table gave.
struct FdRequest {
  bool wanted = false;
  std::string encoding;
  std::string family;
  std::string series;
  std::string shape;
  SourcePosition at;  // the FD operator
};

constexpr const char* kDefaultVTitle = "Created by Glymix [TeX font mixer] (Version " GLYMIX_VERSION ")";

struct RunSettings {
  std::string outputName;  // at most 255
  SourcePosition outputAt;  // the OUTPUT operator that named it
  OutputCharForm outputCharForm = OutputCharForm::AlphaNum;
  OutputNumberForm outputNumberForm = OutputNumberForm::Octal;
  // Further files beside the VPL, asked for by OUTPUT (VF) and (PROOF) or
  // by the options /V and /P: the VF and TFM files, the proof sheet.
  bool writeVf = false;
  bool writeProof = false;
  FdRequest fd;
  // OUTPUT (ENCODING file): the glyph names of the virtual font's codes;
  // (COMPOSE): accented letters no font has are built of letter and accent.
  std::string outputEncoding;
  std::optional<GlyphNames> outputNames;  // read from outputEncoding
  bool compose = false;
  std::string saveTableName;  // at most 255
  SourcePosition saveTableAt;  // the SAVETABLE operator that named it
  bool saveTableFull = false;
  OptionSet options;
  long double tbfUnits = 1.0L;
  long double tbfSize = 1.0L;
  std::string vTitle = kDefaultVTitle;
  uint8_t boundaryChar = 255;
  bool boundaryCharUsed = false;
  uint8_t currentMapFont = 0;
  uint8_t currentTfmFont = 0;
  int16_t headerFont = kHeaderFontNotGiven;
  std::string headerFile;  // at most 255
  HeaderTriple header;     // the virtual header
  bool checksumGiven = false;
  bool fontDimenGiven = false;
  LigList ownLigTable;                 // the MAP TABLE's own LIGTABLE
  std::array<bool, 257> ownLabels{};   // its label set
  std::list<DiscardEntry> discardList;  // newest first

  // A character code in the OUTPUT forms ("C A", "O 101").
  std::string CharCode(uint8_t c) const {
    return FormatCharCode(c, outputCharForm, outputNumberForm);
  }
};

}  // namespace glymix
