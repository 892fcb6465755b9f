// The scroller's text, a length-prefixed string: byte 0 is the length,
// characters 1..length follow.
#pragma once

#include <stdint.h>

namespace assets {

inline constexpr uint8_t kScrollMessageLength = 140;

// One byte longer than the string: the literal's terminating zero, unused.
extern const uint8_t ScrollMessage[1 + kScrollMessageLength + 1];

}  // namespace assets
