#pragma once
// The check of the virtual font's characters once every component font is
// joined: the fonts they name are defined, no DISCARD entry takes a
// character they use, every source they take by default is reported, the
// fonts they set from are marked used, and the font check runs on them.

#include <cstdint>
#include <string>

#include "base/reporter.h"
#include "model/font_model.h"

namespace glymix {

// Whether font n is a defined slot; reports it when it is not: as a
// severe error in errorMode, else as a warning.
bool CheckFontRef(Reporter& report, const FontModel& model, const std::string& name, int16_t n,
                  bool errorMode);
void CheckVirtualChars(Reporter& report, FontModel& model);

}  // namespace glymix
