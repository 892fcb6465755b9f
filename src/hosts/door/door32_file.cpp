/*
 * Loads a drop file and turns its lines into a Door32. ReadDoor32 bounds the size and puts the
 * file's name before any error; ParseDoor32 does the checking. Fields gather in a local and reach
 * `out` only once all checks have passed, so a failure leaves `out` as it was.
 */
#include "hosts/door/door32_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <vector>

#include "hosts/run/command_line.h"
#include "hosts/run/option_checks.h"

namespace hosts {

namespace {
// A drop file is a few hundred bytes; anything far larger is something else.
constexpr size_t kLongestFile = 64 * 1024;
// Counted from 1, as are the line numbers given to `number`; the index into the vector is one
// less.
constexpr size_t kFirstOptionalLine = 11;

// The views point into `text`, which must outlive them. A final newline adds no empty line:
// "a\r\nb\n" gives "a" and "b".
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}
}  // namespace

bool ParseDoor32(std::string_view text, Door32& out, std::string& error) {
  const std::vector<std::string_view> lines = Lines(text);
  if (lines.size() < kFirstOptionalLine - 1) {
    error = "has " + std::to_string(lines.size()) + " lines, not the 10 or 11 of a DOOR32.SYS";
    return false;
  }
  // Does not check that the line exists, so the size test above has to come first.
  auto number = [&](size_t line, uint32_t largest, const char* what, uint32_t& value) {
    const std::string field(Trimmed(lines[line - 1]));
    if (ParseDecimal(field, value) && value <= largest) return true;
    error = "line " + std::to_string(line) + ": '" + Printable(field) + "' is not " + what;
    return false;
  };
  uint32_t comm = 0, handle = 0, emulation = 0;
  Door32 file;
  // Stops at the first bad line, so `error` describes that one.
  if (!number(1, 2, "a comm type (0 local, 1 serial, 2 telnet)", comm) ||
      !number(2, 65535, "a comm handle", handle) || !number(3, 10'000'000, "a baud rate", file.baud) ||
      !number(10, 4, "an emulation (0 ASCII, 1 ANSI, 2 Avatar, 3 RIP, 4 Max graphics)", emulation))
    return false;
  if (lines.size() >= kFirstOptionalLine && !Trimmed(lines[kFirstOptionalLine - 1]).empty() &&
      !number(kFirstOptionalLine, 65535, "a node number", file.node))
    return false;
  // The limit of 2 checked above keeps this within the three enumerators.
  file.comm_type = CommType(comm);
  file.handle = int(handle);
  file.board = std::string(Trimmed(lines[3]));
  file.real_name = std::string(Trimmed(lines[5]));
  file.user_handle = std::string(Trimmed(lines[6]));
  file.emulation = int(emulation);
  out = file;
  return true;
}

bool ReadDoor32(const std::string& path, Door32& out, std::string& error) {
  const std::string name = Printable(path);
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = name + ": cannot be read: " + std::strerror(errno);
    return false;
  }
  // One byte more than allowed is asked for: a file of 65536 bytes passes, and a longer one is
  // noticed without reading all of it.
  std::string text(kLongestFile + 1, '\0');
  in.read(text.data(), std::streamsize(text.size()));
  // A shorter file sets the stream's fail bit, which is expected; the count tells how much came.
  text.resize(size_t(in.gcount()));
  if (text.size() > kLongestFile) {
    error = name + ": longer than 64 KB, not a DOOR32.SYS";
    return false;
  }
  if (!ParseDoor32(text, out, error)) {
    error = name + ": " + error;
    return false;
  }
  return true;
}

}  // namespace hosts
