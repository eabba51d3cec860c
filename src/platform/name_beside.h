#pragma once
// Names beside a target that nobody can know before they are made:
// "<target>.glymix-" and random letters from the system's random source.
// Whoever takes such a name takes it exclusively (a file made with
// O_EXCL, a link) and draws another when it is taken already.

#include <string>

namespace glymix {

// How many names are drawn before giving up.
inline constexpr int kNameBesideAttempts = 64;

std::string RandomNameBeside(const std::string& target);

}  // namespace glymix
