#include "hosts/os/files.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>

namespace os {

// Binary: the C run-time would otherwise write every "\n" as "\r\n". A
// link at the name is replaced, not followed, by the rename that follows.
int CreateTemporary(const std::string& path) {
  return ::_open(path.c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
}

// Binary: text mode would end the file at its first ^Z and drop its CRs.
int OpenInput(const std::string& path) { return ::_open(path.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT); }

// They open the device, not a file, and stat() finds none under wine.
bool IsDeviceName(const std::string& at) {
  const size_t slash = at.find_last_of("/\\:");
  std::string name = at.substr(slash == std::string::npos ? 0 : slash + 1);
  name = name.substr(0, name.find('.'));
  while (!name.empty() && name.back() == ' ') name.pop_back();
  std::transform(name.begin(), name.end(), name.begin(),
                 [](char c) { return c >= 'a' && c <= 'z' ? char(c - 32) : c; });
  if (name == "NUL" || name == "CON" || name == "AUX" || name == "PRN" || name == "CONIN$" || name == "CONOUT$")
    return true;
  return name.size() == 4 && (name.starts_with("COM") || name.starts_with("LPT")) && name[3] >= '1' && name[3] <= '9';
}

bool IsSocketMode(unsigned) { return false; }

int OpenStream(const std::string& path) { return ::_open(path.c_str(), _O_WRONLY | _O_BINARY | _O_NOINHERIT); }

// Windows raises no signal for a closed pipe: the write fails with EPIPE
// (or EINVAL, which is taken as the same).
ssize_t WriteSome(int fd, const void* data, size_t size) {
  const int n = ::_write(fd, data, unsigned(size > 0x40000000 ? 0x40000000 : size));
  if (n < 0 && errno == EINVAL) errno = EPIPE;
  return n;
}

void StandardStreamsAsBytes() {
  for (int fd : {0, 1, 2}) ::_setmode(fd, _O_BINARY);
}

// rename() in the C run-time refuses to replace a file (EEXIST).
int RenameOver(const std::string& from, const std::string& to) {
  if (MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return 0;
  switch (GetLastError()) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION: return EACCES;
    case ERROR_NOT_SAME_DEVICE: return EXDEV;
    case ERROR_DISK_FULL: return ENOSPC;
    default: return EIO;
  }
}

}  // namespace os
