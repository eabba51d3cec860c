/*
 * Stores variables in a vector in order of creation and finds them through a map from name to
 * position; adding a name again redirects lookups to the new entry.
 */
#include "script/script_variable.h"

namespace glymix {

ScriptVariable* VariableList::Find(const std::string& name) {
  auto it = index_.find(name);
  return it == index_.end() ? nullptr : &vars_[it->second];
}

const ScriptVariable* VariableList::Find(const std::string& name) const {
  auto it = index_.find(name);
  return it == index_.end() ? nullptr : &vars_[it->second];
}

ScriptVariable& VariableList::AddFront(const std::string& name) {
  index_[name] = vars_.size();
  vars_.emplace_back();
  vars_.back().name = name;
  return vars_.back();
}

}  // namespace glymix
