#include "font_text.h"

#include <sstream>
#include <vector>

namespace font_text {

namespace {
ParseResult Fail(int line, const std::string& what) {
  ParseResult r;
  r.error = "line " + std::to_string(line) + ": " + what;
  return r;
}

bool ParseHeader(const std::string& line, int& code) {
  if (line.rfind("char 0x", 0) != 0 || line.size() < 9) return false;
  const std::string hex = line.substr(7, 2);
  if (line.size() > 9 && line[9] != ' ') return false;
  if (hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return false;
  code = std::stoi(hex, nullptr, 16);
  return true;
}
}  // namespace

ParseResult Parse(const std::string& text) {
  std::istringstream in(text);
  std::string line;
  int line_number = 0;
  int next_code = 0;
  ParseResult result;
  while (std::getline(in, line)) {
    ++line_number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == ';') continue;
    int code = 0;
    if (!ParseHeader(line, code)) return Fail(line_number, "expected \"char 0xHH\", got \"" + line + "\"");
    if (code != next_code) return Fail(line_number, "expected glyph " + std::to_string(next_code));
    for (int row = 0; row < 8; ++row) {
      if (!std::getline(in, line)) return Fail(line_number, "glyph ends early");
      ++line_number;
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.size() != 8 || line.find_first_not_of(".X") != std::string::npos)
        return Fail(line_number, "a glyph row is 8 of '.' or 'X'");
      uint8_t byte = 0;
      for (int column = 0; column < 8; ++column)
        if (line[column] == 'X') byte |= uint8_t(0x80 >> column);
      result.bytes[code * 8 + row] = byte;
    }
    ++next_code;
    if (next_code > 128) return Fail(line_number, "more than 128 glyphs");
  }
  if (next_code != 128) return Fail(line_number, "expected 128 glyphs, found " + std::to_string(next_code));
  result.ok = true;
  return result;
}

}  // namespace font_text
