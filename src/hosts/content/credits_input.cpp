/*
 * Turns UTF-8 text into the closing screen's lines, one code page 437 byte for each character, and
 * stops at the first character or line that does not fit, naming its place. The lines are gathered
 * in a local array and handed over at the end, so a refusal leaves the caller's lines alone.
 */
#include "hosts/content/credits_input.h"

#include "hosts/content/text_file.h"
#include "hosts/display/cp437.h"

namespace hosts {

namespace {
std::string Place(const std::string& source, size_t line, size_t column) {
  return source + ": line " + std::to_string(line) + ", column " + std::to_string(column);
}
}  // namespace

bool CreditsFromText(const std::string& text, const std::string& source, CreditTexts& lines, std::string& error) {
  CreditTexts out;
  size_t line = 1;
  size_t column = 0;
  for (size_t at = 0; at < text.size();) {
    if (text.compare(at, 2, "\r\n") == 0 || text[at] == '\n') {
      at += text[at] == '\r' ? 2 : 1;
      // A line end closes its line; only a character after it opens the next.
      if (at == text.size()) break;
      // "a\nb\nc\n" is three lines, as the last line end stops the loop above. One more "\n" makes
      // this 4, and the text is refused even though that line is empty.
      ++line;
      column = 0;
      if (line > assets::kCreditLines) {
        error = Place(source, line, 1) + ": a fourth line; the closing screen has three (rows 1, 3 and 4)";
        return false;
      }
      continue;
    }
    // Counts characters, not bytes, so a letter of two UTF-8 bytes takes one column. Counting
    // before decoding gives a malformed sequence its own column in the error.
    ++column;
    const std::optional<char32_t> c = NextUtf8(text, at);
    if (!c) {
      error = Place(source, line, column) + ": not UTF-8";
      return false;
    }
    const std::optional<uint8_t> code = Cp437Code(*c);
    if (!code) {
      error = Place(source, line, column) + ": " + Described(*c) +
              (*c < 0x20 || *c == 0x7F ? " is a control character" : " is not in code page 437");
      return false;
    }
    if (column > assets::kCreditColumns) {
      error = Place(source, line, column) + ": longer than the screen's 80 columns";
      return false;
    }
    out[line - 1] += char(*code);
  }
  lines = std::move(out);
  return true;
}

bool LoadCreditsFile(const std::string& path, CreditTexts& lines, std::string& error) {
  std::string text;
  return ReadTextFile(path, text, error) && CreditsFromText(text, path, lines, error);
}

}  // namespace hosts
