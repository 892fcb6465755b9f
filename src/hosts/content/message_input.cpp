/*
 * Turns a user's text into message codes, one byte a character. The file loader only trims the
 * final line end and passes the rest on, so both sources meet the same checks. `message` is
 * assigned after the last check, and a refusal leaves it unchanged.
 */
#include "hosts/content/message_input.h"

#include "assets/content.h"
#include "hosts/content/text_file.h"
#include "hosts/display/cp437.h"
#include "hosts/run/printable_text.h"

namespace hosts {

bool MessageFromText(const std::string& given, const std::string& source, std::vector<uint8_t>& message,
                     std::string& error) {
  // A byte-order mark (as Windows editors write one) is no character.
  const std::string text = WithoutByteOrderMark(given);
  const std::string named = PrintablePath(source);
  std::vector<uint8_t> out;
  size_t position = 0;
  for (size_t at = 0; at < text.size();) {
    // Counts characters, not bytes, and before decoding, so that a failure names the character at
    // hand.
    ++position;
    const std::optional<char32_t> c = NextUtf8(text, at);
    if (!c) {
      error = named + ": character " + std::to_string(position) + " is not UTF-8";
      return false;
    }
    // The scroller's glyphs are the ROM font's, codes 0-127; the controls
    // among them are blank or strange.
    if (*c < 0x20 || *c > 0x7E) {
      error = named + ": character " + std::to_string(position) + " is " + Described(*c) +
              ", not printable ASCII (codes 32-126)";
      return false;
    }
    out.push_back(uint8_t(*c));
  }
  if (out.empty()) {
    error = named + ": the message is empty; it takes 1 to 255 characters";
    return false;
  }
  // Tested after the loop, so an unprintable character at 290 of 300 is reported before the
  // length.
  if (out.size() > assets::kLongestMessage) {
    error = named + ": the message has " + std::to_string(out.size()) + " characters, at most 255; character " +
            std::to_string(assets::kLongestMessage + 1) + " is the first too many";
    return false;
  }
  message = std::move(out);
  return true;
}

bool LoadMessageFile(const std::string& path, std::vector<uint8_t>& message, std::string& error) {
  std::string text;
  if (!ReadTextFile(path, text, error)) return false;
  // CR LF is tried first because it ends with LF too; a CR left behind would be refused. Of two
  // final line ends, the first stays and is refused.
  if (text.ends_with("\r\n")) {
    text.resize(text.size() - 2);
  } else if (text.ends_with("\n")) {
    text.pop_back();
  }
  return MessageFromText(text, path, message, error);
}

}  // namespace hosts
