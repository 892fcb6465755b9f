// What an output path leads to, looked at before any work is done, so that
// nothing standing there is ever destroyed: a regular file (or nothing) is
// replaced whole through a temporary name; a symbolic link keeps standing
// and the file it leads to is written; a FIFO, a character device or a
// terminal is written directly, as a stream; anything else is refused.
#pragma once

#include <string>

namespace hosts {

struct OutputTarget {
  enum class Kind { kFile, kStream, kRefused };
  Kind kind = Kind::kFile;
  // The path to write: the given one, or the end of its chain of links.
  std::string path;
  // Why the path is refused (kRefused only), in words for "cannot write P: ".
  std::string reason;
};

OutputTarget TargetOf(const std::string& path);

}  // namespace hosts
