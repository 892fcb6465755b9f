// A user's input file read whole, opened so that nothing waits on it: only
// a regular file is read, and a FIFO, a device, a socket or a folder is
// refused before any read could block.
#pragma once

#include <cstddef>
#include <string>

namespace hosts {

enum class InputRead { kRead, kRefused, kTooLarge };

// The bytes of the file at `path`, at most `largest` of them. kRefused with
// `reason` the system's words ("No such file or directory") or what the
// name is instead ("a FIFO, not a regular file"); kTooLarge with `size` the
// bytes it holds, or at least `largest` + 1.
InputRead ReadInputFile(const std::string& path, std::size_t largest, std::string& bytes, std::string& reason,
                        std::size_t& size);

}  // namespace hosts
