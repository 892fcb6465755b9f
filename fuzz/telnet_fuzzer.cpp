// libFuzzer target for the door's telnet reader: the keys taken from a
// stream do not depend on how its reads split it, and what the door sends
// (every 0xFF doubled) reads back as it was.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "hosts/door/telnet.h"

namespace {
void Require(bool condition) {
  if (!condition) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte chooses the reads' lengths, the rest is the stream.
  const unsigned step = data[0] % 16 + 1;
  const std::string_view stream(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::string whole = hosts::TelnetReader().Keys(stream);
  Require(whole.size() <= stream.size());

  hosts::TelnetReader split_reader;
  std::string split;
  for (size_t at = 0; at < stream.size(); at += step) split += split_reader.Keys(stream.substr(at, step));
  Require(split == whole);

  // Without CRs (after which a NUL or LF is telnet's, not a key), sent and
  // read back it is the same bytes.
  std::string plain;
  for (const char c : stream)
    if (c != '\r') plain += c;
  Require(hosts::TelnetReader().Keys(hosts::EscapeTelnet(plain)) == plain);
  return 0;
}
