// What an intro shows: its picture, its scroller message and its three
// credit lines, in one record. The built-in content is the default; a host
// shows other content by pointing ShownContent and ShownPicture at it, and a
// made DOS program carries another record and picture in place of the
// built-in ones at the end of its image.
#pragma once

#include <stddef.h>
#include <stdint.h>

namespace assets {

inline constexpr uint8_t kCreditLines = 3;
inline constexpr uint8_t kCreditColumns = 80;
inline constexpr uint16_t kLongestMessage = 255;

// One closing-screen line, `length` characters of code page 437.
struct CreditLine {
  uint8_t length;
  char text[kCreditColumns];
};

// Starts the record, so that a tool finds it in a program image.
inline constexpr char kContentTag[8] = {'V', 'X', 'C', 'O', 'N', 'T', 'N', 'T'};

// The same layout on every target (checked below): a tool writes it for
// the DOS program and the web page as it stands in memory here.
struct Content {
  char tag[8];
  uint32_t picture_length;               // bytes of the PCX file
  uint16_t message_checksum;             // MessageChecksum(message), the guard's value
  uint8_t message[1 + kLongestMessage];  // length byte, then 1-255 characters
  CreditLine credits[kCreditLines];      // rows 1, 3 and 4
};
static_assert(offsetof(Content, picture_length) == 8 && offsetof(Content, message_checksum) == 12 &&
              offsetof(Content, message) == 14 && offsetof(Content, credits) == 270 && sizeof(Content) == 516);

// Fletcher-16 over a length-prefixed string's length byte and characters.
constexpr uint16_t MessageChecksum(const uint8_t* length_prefixed) {
  uint16_t low = 0;
  uint16_t high = 0;
  const uint16_t count = uint16_t(length_prefixed[0]) + 1;
  for (uint16_t i = 0; i < count; ++i) {
    low = uint16_t((low + length_prefixed[i]) % 255);
    high = uint16_t((high + low) % 255);
  }
  return uint16_t(high << 8 | low);
}

// The content the intro shows; ShownPicture holds
// ShownContent->picture_length bytes, a PCX file whose run-length data end
// in the marker byte and the 768-byte palette.
extern const Content* ShownContent;
extern const uint8_t* ShownPicture;

// The built-in content and its picture.
const Content& BuiltInContent();
const uint8_t* BuiltInPicture();

}  // namespace assets
