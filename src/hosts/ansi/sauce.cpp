/*
 * Checks the texts of a SAUCE record and appends the record to an .ans file. SauceText turns UTF-8
 * into one byte per character, so the byte lengths Padded works with are character counts.
 * AppendSauce writes the fields without separators, so their order and exact widths are the
 * format.
 */
#include "hosts/ansi/sauce.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>

#include "hosts/display/cp437.h"

namespace hosts {

namespace {
constexpr char kEndOfFile = 0x1A;
// TFlags: bit 0 non-blink (iCE colour), bits 1-2 letter spacing (10b: the
// VGA's 9 pixels), bits 3-4 aspect ratio (01b: the 4:3 monitor's
// stretched pixels).
constexpr uint8_t kNonBlink = 0x01, kNinePixelSpacing = 0x04, kLegacyAspect = 0x08;
constexpr size_t kFontLength = 22;

// Adds exactly `length` bytes, cutting longer text: "IBM VGA" in 22 bytes gets 15 pad bytes.
void Padded(std::string& out, const std::string& text, size_t length, char pad) {
  out += text.substr(0, length);
  out.append(length - std::min(length, text.size()), pad);
}

// Lowest byte first: 80 in two bytes is 50h 00h.
void Little(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += char((value >> (8 * i)) & 0xFF);
}
}  // namespace

void AppendSauce(std::string& file, const SauceRecord& record) {
  // Taken before the EOF byte goes on, so the stated size covers the body alone.
  const uint32_t size = uint32_t(file.size());
  file += kEndOfFile;
  file += "SAUCE00";
  Padded(file, record.title, kSauceTitleLength, ' ');
  Padded(file, record.author, kSauceAuthorLength, ' ');
  Padded(file, record.group, kSauceGroupLength, ' ');
  Padded(file, record.date, 8, ' ');
  Little(file, size, 4);
  file += char(1);  // data type: character
  file += char(1);  // file type: ANSi
  Little(file, record.columns, 2);
  Little(file, record.rows, 2);
  Little(file, 0, 2);
  Little(file, 0, 2);
  file += char(0);  // no comment lines
  file += char((record.ice_colours ? kNonBlink : 0) | kNinePixelSpacing | kLegacyAspect);
  Padded(file, "IBM VGA", kFontLength, '\0');
}

// An empty text passes. On a bad character `cp437` keeps what was converted before it.
bool SauceText(const std::string& text, size_t longest, std::string& cp437, std::string& error) {
  cp437.clear();
  size_t characters = 0;
  for (size_t at = 0; at < text.size();) {
    const std::optional<char32_t> character = NextUtf8(text, at);
    if (!character) {
      error = "the text is not UTF-8";
      return false;
    }
    // The glyphs at the control bytes' codes (01h-1Fh, 7Fh) would be acted
    // on by a viewer, not drawn.
    const std::optional<uint8_t> code = Cp437Code(*character);
    if (!code || *code < 0x20 || *code == 0x7F) {
      error = Described(*character) + " is not a character of code page 437";
      return false;
    }
    cp437 += char(*code);
    ++characters;
  }
  // Counts characters, not UTF-8 bytes: an accented letter of two bytes counts once.
  if (characters > longest) {
    error = "'" + text + "' has " + std::to_string(characters) + " characters; SAUCE holds at most " +
            std::to_string(longest);
    return false;
  }
  return true;
}

std::string SauceDate() {
  std::time_t now = std::time(nullptr);
  if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH")) {
    char* end = nullptr;
    const long long seconds = std::strtoll(epoch, &end, 10);
    // The variable counts only if all of it is a number of at least 0; otherwise the clock's time
    // stays.
    if (end != epoch && *end == '\0' && seconds >= 0) now = std::time_t(seconds);
  }
  char date[16];
  std::strftime(date, sizeof date, "%Y%m%d", std::gmtime(&now));
  return date;
}

}  // namespace hosts
