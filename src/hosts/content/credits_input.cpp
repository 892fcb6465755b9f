#include "hosts/content/credits_input.h"

#include <cstdio>
#include <vector>

#include "hosts/content/text_file.h"
#include "hosts/display/cp437.h"
#include "hosts/run/printable_text.h"

namespace hosts {

namespace {
std::string Place(const std::string& source, size_t line, size_t column) {
  return PrintablePath(source) + ": line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The file's lines, split at LF or CR LF; a line end closes its line, and
// only a character after it opens the next.
std::vector<std::string> FileLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  bool open = false;
  for (size_t at = 0; at < text.size(); ++at) {
    if (text[at] == '\n' || text.compare(at, 2, "\r\n") == 0) {
      at += text[at] == '\r' ? 1 : 0;
      lines.push_back(std::move(line));
      line.clear();
      open = false;
    } else {
      line += text[at];
      open = true;
    }
  }
  if (open) lines.push_back(std::move(line));
  return lines;
}

// Why a character the console could draw is not taken.
std::string Refusal(char32_t c) {
  if (c < 0x20 || c == 0x7F) {
    // A control in a text file is no glyph; the glyph of its code has a
    // character of its own.
    std::string why = Described(c) + " is a control character, not a glyph";
    if (c == 0) return why;
    char code[16];  // room for any unsigned, as the compiler counts
    std::snprintf(code, sizeof code, "%02Xh", unsigned(c));
    return why + "; the screen's glyph of code " + code + " is " + Described(Cp437Character(uint8_t(c)));
  }
  if (c < 0xA0) return Described(c) + " is a control character, not in code page 437";
  return Described(c) + " is not in code page 437";
}
}  // namespace

bool CreditsFromText(const std::string& text, const std::string& source, CreditTexts& lines, std::string& error) {
  // A byte-order mark (as Windows editors write one) is no character.
  std::vector<std::string> file_lines = FileLines(WithoutByteOrderMark(text));
  // Empty lines at the end are the editor's, not the screen's.
  while (!file_lines.empty() && file_lines.back().empty()) file_lines.pop_back();
  CreditTexts out;
  for (size_t line = 0; line < file_lines.size() && line < assets::kCreditLines; ++line) {
    const std::string& in = file_lines[line];
    size_t column = 0;
    for (size_t at = 0; at < in.size();) {
      ++column;
      const std::optional<char32_t> c = NextUtf8(in, at);
      if (!c) {
        error = Place(source, line + 1, column) + ": not UTF-8";
        return false;
      }
      const std::optional<uint8_t> code = Cp437Code(*c);
      if (!code) {
        error = Place(source, line + 1, column) + ": " + Refusal(*c);
        return false;
      }
      if (column > assets::kCreditColumns) {
        error = Place(source, line + 1, column) + ": longer than the screen's 80 columns";
        return false;
      }
      out[line] += char(*code);
    }
  }
  if (file_lines.size() > assets::kCreditLines) {
    size_t first_text = assets::kCreditLines;
    while (file_lines[first_text].empty()) ++first_text;
    error = Place(source, first_text + 1, 1) + ": " +
            (first_text == assets::kCreditLines ? "a fourth line" : "text after the third line") +
            "; the closing screen has three (rows 1, 3 and 4)";
    return false;
  }
  lines = std::move(out);
  return true;
}

bool LoadCreditsFile(const std::string& path, CreditTexts& lines, std::string& error) {
  std::string text;
  return ReadTextFile(path, text, error) && CreditsFromText(text, path, lines, error);
}

}  // namespace hosts
