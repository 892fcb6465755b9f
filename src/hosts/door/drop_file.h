// The drop files a bulletin-board system writes for a door, one value a
// line: DOOR32.SYS (11 lines, the connection's handle on line 2) and
// DOOR.SYS (52 lines, a COM port on line 1, "COM0:" for a caller on
// standard input and output). Lines end in CR LF, LF or CR; a UTF-8
// byte-order mark before the first is skipped.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace hosts {

enum class CommType { kLocal = 0, kSerial = 1, kTelnet = 2 };

struct DropFile {
  const char* format = "DOOR32.SYS";  // or "DOOR.SYS"
  CommType comm_type = CommType::kLocal;
  uint64_t handle = 0;  // the serial port, or the socket (a descriptor; on Windows a SOCKET)
  uint32_t baud = 0;  // 0: not limited
  std::string board;  // the board's software, where the file says
  std::string real_name, user_handle;
  bool ascii = false;               // the caller's terminal takes ASCII only, no ANSI
  uint32_t node = 0;                // 0 when the file does not say
  std::optional<uint32_t> minutes;  // the caller's minutes left
};

// The largest descriptor a POSIX drop file may name.
inline constexpr uint64_t kLargestDescriptor = 65535;

// `text` as the file holds it, either format, its handle at most
// `largest_handle` (kLargestDescriptor, or a Windows handle's UINT_PTR
// range); false with one printable line in `error` naming the format, the
// line and what is wrong with it.
bool ParseDropFile(std::string_view text, uint64_t largest_handle, DropFile& out, std::string& error);

// The regular file at `path`, never waiting (a FIFO is refused, not opened
// for a writer to come), its handle within the system's (LargestDoorHandle);
// the error names the file.
bool ReadDropFile(const std::string& path, DropFile& out, std::string& error);

}  // namespace hosts
