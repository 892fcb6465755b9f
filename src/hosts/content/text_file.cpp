/*
 * Checks type and size with stat before opening, then reads the file whole in binary, so line ends
 * arrive unchanged.
 */
#include "hosts/content/text_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

namespace hosts {

bool ReadTextFile(const std::string& path, std::string& text, std::string& error) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) {
    error = path + ": cannot read it: " + std::strerror(errno);
    return false;
  }
  // stat follows links, so a link to a regular file passes; a pipe, whose open could wait for a
  // writer, is refused here.
  if (!S_ISREG(status.st_mode)) {
    error = path + ": cannot read it: not a regular file";
    return false;
  }
  // Exactly 65536 bytes still passes.
  if (status.st_size > off_t(kLargestTextFile)) {
    error = path + ": " + std::to_string(status.st_size) + " bytes, more than a message or credits can hold";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot read it: " + std::strerror(errno);
    return false;
  }
  text.assign(std::istreambuf_iterator<char>(in), {});
  if (in.bad()) {
    error = path + ": cannot read it";
    return false;
  }
  return true;
}

}  // namespace hosts
