/*
 * Reduces the message to two running sums and ends the program when they differ from the stored
 * constant.
 */
#include "intro/message_guard.h"

#include "assets/scroll_message.h"
#include "platform/exit_status.h"
#include "platform/platform.h"

namespace intro {

namespace {
constexpr uint16_t kShippedChecksum = 0x1D10;

constexpr char kAlteredText[] = "The scroller message has been altered; the intro will not run.\r\n";
}  // namespace

uint16_t MessageChecksum(const uint8_t* length_prefixed) {
  uint16_t low = 0;
  uint16_t high = 0;
  // Widened before the 1 is added, so a length byte of 255 gives 256 bytes instead of wrapping to
  // 0.
  const uint16_t count = uint16_t(length_prefixed[0]) + 1;
  for (uint16_t i = 0; i < count; ++i) {
    low = uint16_t((low + length_prefixed[i]) % 255);
    // Summing the sums makes order count: bytes 1, 2 give high 4, but 2, 1 give 5.
    high = uint16_t((high + low) % 255);
  }
  return uint16_t(high << 8 | low);
}

bool MessageIntact(const uint8_t* length_prefixed) { return MessageChecksum(length_prefixed) == kShippedChecksum; }

void GuardScrollMessage() {
  if (MessageIntact(assets::ScrollMessage)) return;
  platform::WriteStandardOutput(kAlteredText, sizeof(kAlteredText) - 1);
  platform::EndProgram(exit_status::kMessageAltered);
}

}  // namespace intro
