#include "intro/message_guard.h"

#include "assets/content.h"
#include "platform/exit_status.h"
#include "platform/platform.h"

namespace intro {

namespace {
constexpr char kAlteredText[] = "The scroller message has been altered; the intro will not run.\r\n";
}  // namespace

bool MessageIntact(const assets::Content& content) {
  return assets::MessageChecksum(content.message) == content.message_checksum;
}

void GuardScrollMessage() {
  if (MessageIntact(*assets::ShownContent)) return;
  platform::WriteStandardOutput(kAlteredText, sizeof(kAlteredText) - 1);
  platform::EndProgram(exit_status::kMessageAltered);
}

}  // namespace intro
