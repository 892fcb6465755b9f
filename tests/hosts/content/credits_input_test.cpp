/*
 * Checks how the text of a credits file becomes the closing screen's three lines in code page 437,
 * and which texts are turned down. Both groups are tables of cases passed through CreditsFromText:
 * accepted ones compare the converted lines, refused ones compare the whole error message, with
 * its line and column.
 */
#include "hosts/content/credits_input.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using hosts::CreditTexts;

struct Accepted {
  const char* name;
  std::string text;
  CreditTexts lines;  // code page 437
};

// GoogleTest finds this overload through the argument's type and prints the case's name instead of
// its raw bytes.
void PrintTo(const Accepted& c, std::ostream* out) { *out << c.name; }

class AcceptedCreditsTest : public ::testing::TestWithParam<Accepted> {};

TEST_P(AcceptedCreditsTest, LinesAsCodePage437) {
  CreditTexts lines;
  std::string error;
  ASSERT_TRUE(hosts::CreditsFromText(GetParam().text, "c.txt", lines, error)) << error;
  EXPECT_EQ(lines, GetParam().lines);
}

// A line end after the last line does not start another one, and lines the text lacks come out
// empty. CR LF counts as one line end.
INSTANTIATE_TEST_SUITE_P(
    Cases, AcceptedCreditsTest,
    ::testing::Values(
        Accepted{"ThreeLinesSpacesKept", "  By Me  \nCall\n   24h", {"  By Me  ", "Call", "   24h"}},
        Accepted{"FinalLineEndAndCrLf", "one\r\ntwo\r\n", {"one", "two", ""}}, Accepted{"EmptyFile", "", {"", "", ""}},
        Accepted{"EmptyMiddleLine", "a\n\nc\n", {"a", "", "c"}},
        // ╔ ═ ╗ é ü ░ █ ß ± NBSP.
        Accepted{
            "BoxDrawingAndLetters",
            "\xE2\x95\x94\xE2\x95\x90\xE2\x95\x97 \xC3\xA9\xC3\xBC\n\xE2\x96\x91\xE2\x96\x88\n\xC3\x9F\xC2\xB1\xC2\xA0",
            {"\xC9\xCD\xBB \x82\x81", "\xB0\xDB", "\xE1\xF1\xFF"}},
        Accepted{"EightyColumnsOfTwoByteCharacters",
                 std::string() +
                     [] {
                       // The character takes two bytes in UTF-8, so this is 160 bytes but 80
                       // columns: the width limit counts characters, not bytes.
                       std::string s;
                       for (int i = 0; i < 80; ++i) s += "\xC3\xA9";
                       return s;
                     }(),
                 {std::string(80, '\x82'), "", ""}}),
    [](const auto& info) { return std::string(info.param.name); });

struct Refused {
  const char* name;
  std::string text;
  std::string error;
};

void PrintTo(const Refused& c, std::ostream* out) { *out << c.name; }

class RefusedCreditsTest : public ::testing::TestWithParam<Refused> {};

TEST_P(RefusedCreditsTest, NamesLineAndColumn) {
  // Filled beforehand so that the last check can show that a refused text leaves the first line as
  // it was.
  CreditTexts lines = {"kept", "", ""};
  std::string error;
  EXPECT_FALSE(hosts::CreditsFromText(GetParam().text, "c.txt", lines, error));
  EXPECT_EQ(error, GetParam().error);
  EXPECT_EQ(lines[0], "kept");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedCreditsTest,
    ::testing::Values(Refused{"EightyOneColumns", "ok\n" + std::string(81, 'x'),
                              "c.txt: line 2, column 81: longer than the screen's 80 columns"},
                      Refused{"FourthLine", "a\nb\nc\nd",
                              "c.txt: line 4, column 1: a fourth line; the closing screen has three "
                              "(rows 1, 3 and 4)"},
                      Refused{"FourthLineEmpty", "a\nb\nc\n\n",
                              "c.txt: line 4, column 1: a fourth line; the closing screen has "
                              "three (rows 1, 3 and 4)"},
                      Refused{"NotInCodePage437", "ok\n  \xE2\x82\xAC",
                              "c.txt: line 2, column 3: '\xE2\x82\xAC' (U+20AC) is not in "
                              "code page 437"},
                      Refused{"Tab", "a\tb", "c.txt: line 1, column 2: U+0009 is a control character"},
                      Refused{"LoneCarriageReturn", "a\rb", "c.txt: line 1, column 2: U+000D is a control character"},
                      Refused{"NotUtf8", "\xE9t\xE9", "c.txt: line 1, column 1: not UTF-8"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
