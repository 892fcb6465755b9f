// A user's small text file read whole.
#pragma once

#include <string>

namespace hosts {

inline constexpr size_t kLargestTextFile = 64 * 1024;

// false with `error` one line ("FILE: cannot read it: reason", or too large).
bool ReadTextFile(const std::string& path, std::string& text, std::string& error);

}  // namespace hosts
