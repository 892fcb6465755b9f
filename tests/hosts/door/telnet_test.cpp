/*
 * Checks both directions of the Telnet layer: a caller's bytes must come out as keys alone, with
 * the commands removed, and bytes sent must have each 0xFF doubled.
 */
#include "hosts/door/telnet.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

struct Case {
  const char* what;
  std::string bytes, keys;
};

// The s suffix keeps bytes after a NUL, where a plain literal would end.
const Case kCases[] = {
    {"plain keys", "ab\x1b[A", "ab\x1b[A"},
    {"IAC IAC is a 0xFF key", "\xFF\xFFx", "\xFFx"},
    {"option negotiation", "\xFF\xFD\x01x\xFF\xFB\x03y\xFF\xFC\x22\xFF\xFE\x01", "xy"},
    {"subnegotiation, an IAC IAC inside", "\xFF\xFA\x1F\x00\x50\xFF\xFF\x19\xFF\xF0z"s, "z"},
    {"two-byte commands", "\xFF\xF1\xFF\xF9q\xFF\xF6", "q"},
    {"CR NUL and CR LF are one Enter", "\r\0a\r\nb\r"s + "c", "\ra\rb\rc"},
    {"CR CR NUL", "\r\r\0"s, "\r\r"},
    {"a NUL not after CR is a key", "\0x"s, "\0x"s},
    {"CR then a command", "\r\xFF\xF1\n", "\r\n"},
};

TEST(TelnetTest, KeysComeOutFromAmongTheCommandsHoweverTheReadsSplitThem) {
  for (const Case& c : kCases) {
    hosts::TelnetReader whole;
    EXPECT_EQ(whole.Keys(c.bytes), c.keys) << c.what;
    hosts::TelnetReader byte_by_byte;
    std::string keys;
    // One reader takes all the bytes, so it must remember a half-read command or a CR between
    // calls.
    for (const char b : c.bytes) keys += byte_by_byte.Keys(std::string(1, b));
    EXPECT_EQ(keys, c.keys) << c.what << ", a byte a read";
  }
}

TEST(TelnetTest, SentFFIsDoubled) {
  // The literal is split because "\xFFb" would be read as one longer hex escape.
  EXPECT_EQ(hosts::EscapeTelnet("a\xFF\xFF"
                                "b"),
            "a\xFF\xFF\xFF\xFF"
            "b");
  EXPECT_EQ(hosts::EscapeTelnet("\x1b[0m\xDF"), "\x1b[0m\xDF");
}

}  // namespace
