/*
 * Turns the text of a drop file into a DropFile, or into one line saying what is wrong with it.
 * ParseDropFile skips a byte-order mark, refuses blank text, cuts the rest into lines and lets the
 * first line pick the format: a COM port means DOOR.SYS, anything else is taken as DOOR32.SYS.
 * Each format's parser checks the line count before a LineReader looks at numbered lines, then
 * fills a local DropFile that is copied out only once every check has passed, so a refused file
 * leaves the caller's untouched.
 */
#include "hosts/door/drop_file.h"

#include <cctype>
#include <charconv>
#include <vector>

#include "hosts/run/command_line.h"
#include "hosts/run/option_checks.h"

namespace hosts {

namespace {
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// DOOR32.SYS: lines 1-10 are needed, the node on line 11 may be missing.
constexpr size_t kDoor32Lines = 10;
// DOOR.SYS: 52 lines, of which the door needs the first 20.
constexpr size_t kDoorSysLines = 20;

// The views point into `text`, which must outlive them. A line end closes a line rather than
// opening another: "a\r\n\r\nb" gives "a", "" and "b", while "a\n" gives just "a". Empty lines are
// kept because fields are found by their line number.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const size_t end = text.find_first_of("\r\n");
    lines.push_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    // CR LF is tested as a pair first; stepping over the CR alone would turn the LF into an extra
    // empty line and shift every later field.
    const size_t next = text.compare(end, 2, "\r\n") == 0 ? end + 2 : end + 1;
    text.remove_prefix(next);
  }
  return lines;
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

std::string Upper(std::string_view text) {
  std::string out(text);
  // Through unsigned char, as toupper is undefined for the negative values a plain char may hold
  // above 7Fh.
  for (char& c : out) c = char(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// "COM0:" to "COM99:", the colon optional: a DOOR.SYS's first line.
std::optional<uint32_t> ComPort(std::string_view line) {
  std::string text = Upper(Trimmed(line));
  if (!text.starts_with("COM")) return std::nullopt;
  text.erase(0, 3);
  if (text.ends_with(':')) text.pop_back();
  uint32_t port = 0;
  // Two digits at most is what caps the port at 99.
  if (text.empty() || text.size() > 2 || !ParseDecimal(text, port)) return std::nullopt;
  return port;
}

// Reads numbered lines of one format, the first fault kept as the error.
class LineReader {
 public:
  // Keeps references to `lines` and `error`, so both must outlive the reader. Line numbers count
  // from 1 and are not checked against the size; the parsers do that beforehand.
  LineReader(const char* format, const std::vector<std::string_view>& lines, std::string& error)
      : format_(format), lines_(lines), error_(error) {}

  std::string Text(size_t line) const { return std::string(Trimmed(lines_[line - 1])); }

  bool Number(size_t line, uint32_t largest, const char* what, uint32_t& value) {
    const std::string field = Text(line);
    // A number that parses but exceeds `largest` is already in `value` when this fails, so callers
    // pass a local they discard.
    if (ParseDecimal(field, value) && value <= largest) return true;
    return Fail(line, field, what);
  }

  // A handle may be as large as the system's: 64 bits.
  bool Handle(size_t line, uint64_t largest, uint64_t& value) {
    const std::string field = Text(line);
    uint64_t n = 0;
    const char* end = field.data() + field.size();
    // Digits are required throughout, so a sign or inner space is refused; from_chars then reports
    // a value that overflows 64 bits.
    const bool digits = !field.empty() && field.find_first_not_of("0123456789") == std::string::npos;
    const auto [stop, fault] = std::from_chars(field.data(), end, n);
    if (digits && fault == std::errc() && stop == end && n <= largest) {
      value = n;
      return true;
    }
    return Fail(line, field, "a comm handle");
  }

  bool Fail(size_t line, const std::string& field, const char* what) {
    error_ = std::string(format_) + " line " + std::to_string(line) + ": '" + Printable(field) + "' is not " + what;
    return false;
  }

 private:
  const char* format_;
  const std::vector<std::string_view>& lines_;
  std::string& error_;
};

std::string Counted(size_t lines) { return std::to_string(lines) + (lines == 1 ? " line" : " lines"); }

bool ParseDoor32(const std::vector<std::string_view>& lines, uint64_t largest_handle, DropFile& out,
                 std::string& error) {
  if (lines.size() < kDoor32Lines) {
    error = "has " + Counted(lines.size()) + ", not the 10 or 11 of a DOOR32.SYS";
    return false;
  }
  LineReader read("DOOR32.SYS", lines, error);
  uint32_t comm = 0, emulation = 0, minutes = 0;
  uint64_t handle = 0;
  DropFile file;
  // The || chain stops at the first failure, so the error names the earliest bad line among those
  // checked.
  if (!read.Number(1, 2, "a comm type (0 local, 1 serial, 2 telnet)", comm) ||
      !read.Handle(2, largest_handle, handle) || !read.Number(3, 10'000'000, "a baud rate", file.baud) ||
      !read.Number(9, 100'000, "a number of minutes left", minutes) ||
      !read.Number(10, 4, "an emulation (0 ASCII, 1 ANSI, 2 Avatar, 3 RIP, 4 Max graphics)", emulation))
    return false;
  // An 11th line that is absent or blank leaves the node at 0; one with text must be a number up
  // to 65535.
  if (lines.size() > kDoor32Lines && !read.Text(kDoor32Lines + 1).empty() &&
      !read.Number(kDoor32Lines + 1, 65535, "a node number", file.node))
    return false;
  file.comm_type = CommType(comm);
  file.handle = handle;
  file.board = read.Text(4);
  file.real_name = read.Text(6);
  file.user_handle = read.Text(7);
  file.ascii = emulation == 0;
  file.minutes = minutes;
  out = file;
  return true;
}

bool ParseDoorSys(const std::vector<std::string_view>& lines, DropFile& out, std::string& error) {
  if (lines.size() < kDoorSysLines) {
    error = "has " + Counted(lines.size()) + ", not the 52 of a DOOR.SYS (the door needs the first 20)";
    return false;
  }
  LineReader read("DOOR.SYS", lines, error);
  DropFile file;
  file.format = "DOOR.SYS";
  uint32_t minutes = 0;
  if (!read.Number(2, 10'000'000, "a baud rate", file.baud) || !read.Number(4, 65535, "a node number", file.node) ||
      !read.Number(19, 100'000, "a number of minutes left", minutes))
    return false;
  const std::string graphics = Upper(read.Text(20));
  if (graphics != "GR" && graphics != "NG" && graphics != "7E")
    return read.Fail(20, read.Text(20), "a graphics mode (GR ANSI, NG or 7E ASCII)");
  file.comm_type = ComPort(lines[0]) == 0u ? CommType::kLocal : CommType::kSerial;
  file.handle = *ComPort(lines[0]);
  file.real_name = read.Text(10);
  // Twenty lines are enough to be accepted, so a shorter file simply leaves the handle name empty.
  if (lines.size() >= 36) file.user_handle = read.Text(36);
  file.ascii = graphics != "GR";
  file.minutes = minutes;
  out = file;
  return true;
}
}  // namespace

bool ParseDropFile(std::string_view text, uint64_t largest_handle, DropFile& out, std::string& error) {
  // Left in place, the mark would hide the "COM" of a DOOR.SYS and spoil the number on a
  // DOOR32.SYS's first line.
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  // Besides giving a clearer message, this guarantees at least one line, which lines[0] below
  // depends on.
  if (Trimmed(text).find_first_not_of("\r\n") == std::string_view::npos) {
    error = "is empty, not a DOOR32.SYS or DOOR.SYS";
    return false;
  }
  const std::vector<std::string_view> lines = Lines(text);
  return ComPort(lines[0]) ? ParseDoorSys(lines, out, error) : ParseDoor32(lines, largest_handle, out, error);
}

}  // namespace hosts
