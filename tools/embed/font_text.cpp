/*
 * Parses the font text in one forward pass. The outer loop looks for a glyph header, and the inner
 * loop then takes the rows that follow it and packs each into one byte. Every error leaves through
 * Fail, whose fresh result has no bytes, so a caller never sees a half-filled table with an error.
 */
#include "font_text.h"

#include <sstream>

namespace font_text {

namespace {
ParseResult Fail(int line, const std::string& what) {
  ParseResult r;
  r.error = "line " + std::to_string(line) + ": " + what;
  return r;
}

// Seven characters of prefix and two hex digits make the minimum of 9. A tenth must be a space,
// and what follows it is ignored: "char 0x41 A" gives 65. Checking the digits first means stoi
// can't throw.
bool ParseHeader(const std::string& line, int& code) {
  if (line.rfind("char 0x", 0) != 0 || line.size() < 9) return false;
  const std::string hex = line.substr(7, 2);
  if (line.size() > 9 && line[9] != ' ') return false;
  if (hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return false;
  code = std::stoi(hex, nullptr, 16);
  return true;
}
}  // namespace

ParseResult Parse(const std::string& text, FontShape shape) {
  std::istringstream in(text);
  std::string line;
  int line_number = 0;
  int next_code = 0;
  ParseResult result;
  result.bytes.assign(size_t(shape.rows) * shape.glyphs, 0);
  while (std::getline(in, line)) {
    ++line_number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == ';') continue;
    int code = 0;
    if (!ParseHeader(line, code)) return Fail(line_number, "expected \"char 0xHH\", got \"" + line + "\"");
    if (code != next_code) return Fail(line_number, "expected glyph " + std::to_string(next_code));
    // Blank and comment lines are skipped only between glyphs; here they fail as bad rows.
    for (int row = 0; row < shape.rows; ++row) {
      if (!std::getline(in, line)) return Fail(line_number, "glyph ends early");
      ++line_number;
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.size() != 8 || line.find_first_not_of(".X") != std::string::npos)
        return Fail(line_number, "a glyph row is 8 of '.' or 'X'");
      uint8_t byte = 0;
      // The leftmost column lands in bit 7, so "X......X" becomes 0x80 | 0x01 = 0x81.
      for (int column = 0; column < 8; ++column)
        if (line[column] == 'X') byte |= uint8_t(0x80 >> column);
      result.bytes[size_t(code) * shape.rows + row] = byte;
    }
    ++next_code;
    if (next_code > shape.glyphs) return Fail(line_number, "more than " + std::to_string(shape.glyphs) + " glyphs");
  }
  if (next_code != shape.glyphs)
    return Fail(line_number,
                "expected " + std::to_string(shape.glyphs) + " glyphs, found " + std::to_string(next_code));
  result.ok = true;
  return result;
}

}  // namespace font_text
