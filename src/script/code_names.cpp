/*
 * Saves and replaces the script's name lookup, then restores it on destruction, so scopes can
 * nest.
 */
#include "script/code_names.h"

#include "script/script.h"

namespace glymix {

CodeNamesScope::CodeNamesScope(Script& script, const CodeNames* names)
    : script_(script), saved_(script.codeNames) {
  script_.codeNames = names;
}

CodeNamesScope::~CodeNamesScope() { script_.codeNames = saved_; }

}  // namespace glymix
