#pragma once
// The variables of the macro language: one run-long list, newest first.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/limits.h"

namespace glymix {

enum class VariableType : uint8_t { None = 0, Byte = 1, Integer = 2, Real = 3, String = 4 };


struct ScriptVariable {
  std::string name;  // at most 16, compared exactly
  VariableType type = VariableType::None;
  uint8_t byteValue = 0;
  int32_t intValue = 0;
  long double realValue = 0.0L;
  std::string stringValue;  // at most 127
  void ClearValue() {
    byteValue = 0;
    intValue = 0;
    realValue = 0.0L;
    stringValue.clear();
  }
};

class VariableList {
 public:
  // The variable of that exact name, whatever its type; null if none.
  ScriptVariable* Find(const std::string& name);
  const ScriptVariable* Find(const std::string& name) const;
  // A new variable with a cleared value at the front of the list.
  ScriptVariable& AddFront(const std::string& name);
  std::size_t size() const { return vars_.size(); }
  bool empty() const { return vars_.empty(); }
  // i = 0 is the newest variable.
  const ScriptVariable& NewestFirst(std::size_t i) const { return vars_[vars_.size() - 1 - i]; }

 private:
  std::vector<ScriptVariable> vars_;  // oldest first
  std::unordered_map<std::string, std::size_t> index_;
};

}  // namespace glymix
