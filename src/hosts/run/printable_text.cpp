/*
 * Turns text into one printable line by walking it one UTF-8 character at a time. SequenceAt
 * decodes and checks a character, ShownAt picks its printable form, and Printable joins the forms
 * up to a limit counted in input bytes. HasControlCharacter walks the same way but looks only for
 * control codes, so a malformed byte does not count as one.
 */
#include "hosts/run/printable_text.h"

#include <cstdint>
#include <cstdio>

namespace hosts {

namespace {
// The length of the well-formed UTF-8 sequence at `at` (RFC 3629: no
// overlong form, no surrogate, nothing above U+10FFFF), or 0.
size_t SequenceAt(const std::string& text, size_t at, uint32_t& code) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) {
    code = lead;
    return 1;
  }
  size_t length;
  uint32_t lowest;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, lowest = 0x80, code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, lowest = 0x800, code = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, lowest = 0x10000, code = lead & 0x07;
  } else {
    return 0;
  }
  if (text.size() - at < length) return 0;
  for (size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(at + i) & 0x3F);
  }
  // The lowest value for each length turns away overlong forms that the lead byte lets through: E0
  // 80 80 decodes to 0, below 0x800.
  if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

std::string Escaped(const char* format, unsigned value) {
  char escaped[8];
  std::snprintf(escaped, sizeof escaped, format, value);
  return escaped;
}

// The printable form of the character (or lone byte) at `at`, and its length.
std::string ShownAt(const std::string& text, size_t at, size_t& length) {
  uint32_t code = 0;
  length = SequenceAt(text, at, code);
  if (length == 0) {
    // A malformed byte is taken alone, so the walk still advances and tries again at the very next
    // byte.
    length = 1;
    return Escaped("\\x%02X", static_cast<unsigned char>(text[at]));
  }
  if (code == '\n') return "\\n";
  if (code == '\t') return "\\t";
  if (code < 0x20 || code == 0x7F) return Escaped("\\x%02X", code);
  if (code >= 0x80 && code <= 0x9F) return Escaped("\\u%04X", code);
  return text.substr(at, length);
}
}  // namespace

std::string Printable(const std::string& text, size_t longest) {
  std::string out;
  for (size_t at = 0, length = 0; at < text.size(); at += length) {
    // Tested only while text remains, so a text of exactly `longest` bytes gets no dots.
    if (at >= longest) return out + "...";
    out += ShownAt(text, at, length);
  }
  return out;
}

bool HasControlCharacter(const std::string& text) {
  for (size_t at = 0, length = 0; at < text.size(); at += length) {
    uint32_t code = 0;
    length = SequenceAt(text, at, code);
    if (length == 0)
      length = 1;
    else if (code < 0x20 || (code >= 0x7F && code <= 0x9F))
      return true;
  }
  return false;
}

}  // namespace hosts
