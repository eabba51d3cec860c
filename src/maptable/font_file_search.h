#pragma once
// Which file a font name stands for, and in which format it is: the data
// file of a component font (FONTNAME or TFMINPUT) or of the header source.
//
// The present search comes first, so every table finds what it found
// before: the name as given (default extension .pl or .PL, by its case), case-blind, then in
// the /U directories. A name it does not find goes to TeX's file search:
// first name.pl, then name.tfm (a name with the extension .pl or .tfm, in
// any case, only in that format), with the name's case as written.

#include <string>

#include "script/script.h"

namespace glymix {

// The format of a font data file that was looked for.
enum class FontFileFormat { Missing, PropertyList, Tfm };

struct FoundFontFile {
  FontFileFormat format = FontFileFormat::Missing;
  std::string path;
};

// A found file is a TFM by its extension .tfm, a property list by .pl;
// with any other extension, or none, by its first bytes.
FoundFontFile FindFontFile(Script& script, const std::string& name);

// FindFontFile, with the report: "File <path> is used to load <what>",
// or the severe error "*** Unable to open file : <name>". A property list
// is opened as the current script file.
FoundFontFile OpenFontFile(Script& script, const std::string& name, const std::string& what);

}  // namespace glymix
