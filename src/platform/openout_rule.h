#pragma once
// TeX's rule for the files a document may write, kpathsea's
// `openout_any`, applied to the files a MAP TABLE names: a table from
// elsewhere is run as a TeX document from elsewhere is.
//
//   a (any)         every name
//   r (restricted)  no dot file (a name whose last part begins with ".")
//   p (paranoid)    no dot file, no ".." part, no absolute name unless it
//                   lies under TEXMFOUTPUT; the default
//
// kpathsea reads both from the environment or texmf.cnf, as TeX does.

#include <optional>
#include <string>

namespace glymix {

struct OpenoutRule {
  char mode = 'p';          // 'a', 'r' or 'p'
  std::string texmfOutput;  // TEXMFOUTPUT; "" when unset
};

// The rule as kpathsea gives it ("a", "y", "1": any; "r", "n", "0":
// restricted; anything else, or nothing: paranoid).
OpenoutRule ReadOpenoutRule();

// What the rule forbids in the host file name (`a ".." part`), nothing
// when it may be written.
std::optional<std::string> OpenoutRefusal(const std::string& hostName, const OpenoutRule& rule);

}  // namespace glymix
