// Whether a file may be loaded as code into this process: only when nobody
// but root and the user running the program could have put it there or
// changed it. The system's own rules live in one file per system
// (module_trust_posix.cpp).
#pragma once

#include <string>

namespace hosts {

// `path` made canonical in `canonical` when the file and every folder on
// the way to it, from the root, belong to root or the running user and can
// be written by no one else (a sticky folder, such as /tmp, may be written
// by others: they cannot move what root or the user owns in it). Otherwise
// false and, in `reason`, the first that fails and why, in words for
// "PATH is not loaded: ".
bool IsTrustedCode(const std::string& path, std::string& canonical, std::string& reason);

}  // namespace hosts
