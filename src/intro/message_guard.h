// Guards the scroller message against alteration: a checksum of its bytes,
// length byte included, against the value it was shipped with.
#pragma once

#include <stdint.h>

namespace intro {

// Fletcher-16 over the length byte and the characters it counts.
uint16_t MessageChecksum(const uint8_t* length_prefixed);
bool MessageIntact(const uint8_t* length_prefixed);

// Ends the program with exit_status::kMessageAltered when the built-in message fails.
void GuardScrollMessage();

}  // namespace intro
