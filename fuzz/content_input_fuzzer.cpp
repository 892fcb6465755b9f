// libFuzzer target for the rest of a user's content: the scroller message
// and the credit lines as text, and the content block a made web page
// carries (a record and a picture), which the page reads back. Each either
// refuses in one line or gives content within its limits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "hosts/content/content_image.h"
#include "hosts/content/credits_input.h"
#include "hosts/content/message_input.h"

namespace {
void Require(bool condition) {
  if (!condition) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;

  std::vector<uint8_t> message;
  if (hosts::MessageFromText(text, "fuzz", message, error)) {
    Require(!message.empty() && message.size() <= assets::kLongestMessage);
    for (uint8_t c : message) Require(c >= 32 && c <= 126);
  } else {
    Require(!error.empty() && error.find('\n') == std::string::npos);
  }

  hosts::CreditTexts lines;
  error.clear();
  if (hosts::CreditsFromText(text, "fuzz", lines, error)) {
    for (const std::string& line : lines) Require(line.size() <= assets::kCreditColumns);
  } else {
    Require(!error.empty() && error.find('\n') == std::string::npos);
  }

  hosts::LoadedContent content;
  error.clear();
  if (hosts::ReadContentImage(data, size, content, error)) {
    Require(content.picture.size() == content.record.picture_length);
    Require(content.record.message[0] >= 1);
    for (const assets::CreditLine& line : content.record.credits) Require(line.length <= assets::kCreditColumns);
  }
  return 0;
}
