#pragma once
// vptovf's checks and corrections between reading a VPL and packing it,
// in its order and with its messages:
// - the ligature/kern program is ended: room for the boundary label, the
//   steps that labels and SKIPs need (as unconditional stops), a STOP on
//   the last step;
// - every character that a ligature or kern step, a NEXTLARGER or a VARCHAR
//   piece of an existing character refers to exists (it is created, with
//   zero width, and reported when not); whether the font is seven-bit safe;
// - an infinite ligature loop (or too many pairs to check) clears every
//   ligature and kern;
// - steps and recipes that no program reaches but that name missing
//   characters have those references set to 0 (and character 0 created);
// - every cycle of NEXTLARGER characters is broken at its largest code.

#include <functional>
#include <optional>

#include "fontformat/vptovf_console.h"
#include "vplcompiler/vpl_font.h"

namespace glymix::vpl {

// The pair an infinite ligature loop starts with (x 256: the boundary).
struct LigLoopStart {
  int x = 0;
  int y = 0;
};

// `overflow` reports a full dimension memory (when a character is made).
// The result is the start of the loop that cleared the ligatures, if any.
std::optional<LigLoopStart> CheckVplFont(VplFont& font, pl::VptovfConsole& console,
                                         const std::function<void()>& overflow);

}  // namespace glymix::vpl
