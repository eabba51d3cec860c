#pragma once
// The glyph-name notation of codes, "N eacute": the reader of a value
// says in which encoding a name is looked up; without one a name is an
// error.

#include <cstdint>
#include <optional>
#include <string>

namespace glymix {

struct Script;

class CodeNames {
 public:
  virtual ~CodeNames() = default;
  // The code of the name; none, with the detail of the conversion error,
  // when the encoding lacks it or there is none.
  virtual std::optional<uint8_t> Code(const std::string& name, std::string& detail) const = 0;
};

// While it lives, names in the script's values are looked up in `names`
// (null: nowhere); then the lookup before it applies again.
class CodeNamesScope {
 public:
  CodeNamesScope(Script& script, const CodeNames* names);
  ~CodeNamesScope();
  CodeNamesScope(const CodeNamesScope&) = delete;
  CodeNamesScope& operator=(const CodeNamesScope&) = delete;

 private:
  Script& script_;
  const CodeNames* saved_;
};

}  // namespace glymix
