// libFuzzer target for the key decoder, with whatever a caller sends: no
// number overflows, no key comes from nothing, and bytes outside escape
// sequences decode on their own, however the reads split them there.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "hosts/cells/key_decoder.h"

namespace {
void Require(bool condition) {
  if (!condition) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::vector<hosts::TerminalKey> keys = hosts::DecodeKeys(bytes);
  Require(keys.size() <= bytes.size());
  for (const hosts::TerminalKey& key : keys) Require(key.ctrl_break || key.bios_key != 0);

  // A read of plain bytes (no ESC) followed by another: the same keys as
  // the two read at once.
  const size_t at = data[0] % (bytes.size() + 1);
  std::string first;
  for (const char c : bytes.substr(0, at))
    if (c != '\x1b') first += c;
  const std::string rest(bytes.substr(at));
  std::vector<hosts::TerminalKey> apart = hosts::DecodeKeys(first);
  const std::vector<hosts::TerminalKey> second = hosts::DecodeKeys(rest);
  apart.insert(apart.end(), second.begin(), second.end());
  Require(hosts::DecodeKeys(first + rest) == apart);
  return 0;
}
