#include "hosts/cells/key_decoder.h"

#include <gtest/gtest.h>

namespace {

using hosts::TerminalKey;

TerminalKey Key(uint16_t bios) { return TerminalKey{false, bios}; }
const TerminalKey kBreak{true, 0};

TEST(KeyDecoderTest, BytesAndSequencesBecomeBiosKeys) {
  struct Case {
    std::string_view bytes;
    std::vector<TerminalKey> expected;
  };
  const Case cases[] = {
      {"a", {Key(0x1E61)}},
      {"A ", {Key(0x1E41), Key(0x3920)}},
      {"\r", {Key(0x1C0D)}},
      {"\x7f", {Key(0x0E08)}},
      {"\x03", {kBreak}},       // Ctrl+C is the PC's Ctrl-Break
      {"\x01", {Key(0x1E01)}},  // other Ctrl letters are keys
      {"\x1b", {Key(0x011B)}},  // Escape alone
      {"\x1b[A", {Key(0x4800)}},
      {"\x1b[D\x1b[C", {Key(0x4B00), Key(0x4D00)}},
      {"\x1bOA", {Key(0x4800)}},  // application cursor mode
      {"\x1bOP", {Key(0x3B00)}},
      {"\x1b[5~", {Key(0x4900)}},
      {"\x1b[24~", {Key(0x8600)}},
      {"\x1b[1;5H", {Key(0x4700)}},              // with a modifier parameter
      {"x\x1b[Zy", {Key(0x2D78), Key(0x1579)}},  // Shift+Tab: no such key here
      {"\x1b[99~", {}},
      {"\x1b[1;", {}},  // cut off
      {"\x80\xff", {}},
      // A caller's numbers of any length, bounded: no overflow, the next key kept.
      {"\x1b[99999999999999999999~a", {Key(0x1E61)}},
  };
  for (const Case& c : cases) EXPECT_EQ(hosts::DecodeKeys(c.bytes), c.expected) << testing::PrintToString(c.bytes);
  // A huge first number does not spill into the modifier that follows.
  EXPECT_EQ(hosts::DecodeKeys("\x1b[99999999999999999999;5A"), hosts::DecodeKeys("\x1b[1;5A"));
}

}  // namespace
