// An echoed name is one line of printable text: every control code and
// every byte outside well-formed UTF-8 escaped, the rest kept, and a long
// one cut between characters.
#include "hosts/run/printable_text.h"

#include <gtest/gtest.h>

namespace {

struct Echo {
  const char* name;
  std::string text;
  std::string shown;
};
void PrintTo(const Echo& e, std::ostream* out) { *out << e.name; }

class PrintableTest : public ::testing::TestWithParam<Echo> {};

TEST_P(PrintableTest, ShowsTheTextOnOneLineWithoutControls) {
  EXPECT_EQ(hosts::Printable(GetParam().text, 100), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PrintableTest,
    ::testing::Values(
        Echo{"Plain", "board.png", "board.png"}, Echo{"LineEndAndTab", "a\nb\tc\r", "a\\nb\\tc\\x0D"},
        Echo{"TerminalColours", "\x1B[31mred\x1B[0m.png", "\\x1B[31mred\\x1B[0m.png"},
        Echo{"Delete", "a\x7F", "a\\x7F"},
        Echo{"ControlOfTheUpperHalf",
             "a\xC2\x9B"
             "31m",
             "a\\u009B31m"},
        Echo{"UnicodeKept", "caf\xC3\xA9 \xE2\x95\x94 \xF0\x9F\x98\x80", "caf\xC3\xA9 \xE2\x95\x94 \xF0\x9F\x98\x80"},
        Echo{"LoneByte",
             "a\x9B"
             "b",
             "a\\x9Bb"},
        Echo{"TruncatedSequence", "a\xE2\x95", "a\\xE2\\x95"}, Echo{"OverlongSlash", "\xC0\xAF", "\\xC0\\xAF"},
        Echo{"Surrogate", "\xED\xA0\x80", "\\xED\\xA0\\x80"}, Echo{"Nul", std::string("a\0b", 3), "a\\x00b"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PrintableCutTest, CutsBetweenCharactersAfterTheLongest) {
  EXPECT_EQ(hosts::Printable("abcdef", 3), "abc...");
  EXPECT_EQ(hosts::Printable("abc", 3), "abc");
  // The last character begun within the bound is shown whole.
  EXPECT_EQ(hosts::Printable("ab\xC3\xA9z", 3), "ab\xC3\xA9...");
  EXPECT_EQ(hosts::PrintablePath(std::string(400, 'p')), std::string(300, 'p') + "...");
}

TEST(ControlCharacterTest, FindsC0DelAndC1ButNotOtherBytes) {
  EXPECT_TRUE(hosts::HasControlCharacter("a\nb"));
  EXPECT_TRUE(hosts::HasControlCharacter("\x1B"));
  EXPECT_TRUE(hosts::HasControlCharacter("\x7F"));
  EXPECT_TRUE(hosts::HasControlCharacter("\xC2\x85"));
  EXPECT_FALSE(hosts::HasControlCharacter("caf\xC3\xA9"));
  EXPECT_FALSE(hosts::HasControlCharacter("a\x9B"));  // not a character at all, but no control either
  EXPECT_FALSE(hosts::HasControlCharacter(""));
}

}  // namespace
