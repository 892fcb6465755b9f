// Windows' side of ReadDropFile: a file on a disk, read whole; a pipe, a
// device or a folder refused without waiting.
#include <windows.h>

#include "hosts/door/door_io.h"
#include "hosts/door/drop_file.h"
#include "hosts/door/windows/system_message.h"
#include "hosts/run/command_line.h"

namespace hosts {

namespace {
// A drop file is a few hundred bytes; anything far larger is something else.
constexpr DWORD kLongestFile = 64 * 1024;

// Gives the words for a handle that is not a disk file; the caller has ruled out FILE_TYPE_DISK,
// so that type has no case, and an unknown one gets the last line.
const char* KindOf(DWORD type) {
  switch (type) {
    case FILE_TYPE_PIPE: return "a pipe";
    case FILE_TYPE_CHAR: return "a device";
  }
  return "not a regular file";
}
}  // namespace

bool ReadDropFile(const std::string& path, DropFile& out, std::string& error) {
  const std::string name = PrintablePath(path);
  // A folder is looked for by name first, since opening one this way fails with only an access
  // error. A path with no attributes falls through to CreateFileA, whose failure supplies the
  // reason.
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    error = name + ": is a directory, not a drop file (DOOR32.SYS or DOOR.SYS)";
    return false;
  }
  const HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    error = name + ": cannot be read: " + SystemMessage(GetLastError());
    return false;
  }
  std::string text;
  const DWORD type = GetFileType(file);
  // The type is settled before the first read, because reading a pipe or a device could wait
  // without end.
  if (type != FILE_TYPE_DISK) {
    error = name + ": is " + KindOf(type) + ", not a drop file (DOOR32.SYS or DOOR.SYS)";
  } else {
    // One byte over the limit tells the cases apart: 65536 bytes pass, while a 65537th fills the
    // buffer and is refused without reading further.
    text.resize(kLongestFile + 1);
    DWORD length = 0, n = 0;
    BOOL read = TRUE;
    while (length < text.size() &&
           (read = ReadFile(file, text.data() + length, DWORD(text.size()) - length, &n, nullptr)) && n > 0)
      length += n;
    text.resize(length);
    if (!read) {
      error = name + ": cannot be read: " + SystemMessage(GetLastError());
    } else if (length > kLongestFile) {
      error = name + ": longer than 64 KB, not a drop file (DOOR32.SYS or DOOR.SYS)";
    }
  }
  CloseHandle(file);
  // The text doubles as the failure flag, so `error` must come in empty.
  if (!error.empty()) return false;
  if (!ParseDropFile(text, LargestDoorHandle(), out, error)) {
    error = name + ": " + error;
    return false;
  }
  return true;
}

}  // namespace hosts
