/*
 * Checks how hosts::CreditsFromText turns the text of a credits file, in UTF-8, into the three
 * lines of the closing screen, held as code page 437 bytes. One table pairs texts it must accept
 * with the bytes expected, the other pairs texts it must refuse with the whole message expected.
 * Each table feeds a parameterised test that passes the text in under the name c.txt. The cases
 * share no state, since each run makes its own lines and error string.
 */
#include "hosts/content/credits_input.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using hosts::CreditTexts;

struct Accepted {
  // Becomes part of the test's name, so GoogleTest needs it unique within the table and made of
  // letters, digits and underscores alone.
  const char* name;
  std::string text;
  CreditTexts lines;  // code page 437
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the namespace of Accepted.
void PrintTo(const Accepted& c, std::ostream* out) { *out << c.name; }

class AcceptedCreditsTest : public ::testing::TestWithParam<Accepted> {};

TEST_P(AcceptedCreditsTest, LinesAsCodePage437) {
  CreditTexts lines;
  std::string error;
  // An assertion rather than an expectation: after a refusal the comparison below would only add
  // noise to the error printed here.
  ASSERT_TRUE(hosts::CreditsFromText(GetParam().text, "c.txt", lines, error)) << error;
  EXPECT_EQ(lines, GetParam().lines);
}

// Texts of fewer than three lines expect empty strings for the rest. In LowGlyphs the expected 0Ah
// and 0Dh are glyph codes within the first line, not line ends.
INSTANTIATE_TEST_SUITE_P(
    Cases, AcceptedCreditsTest,
    ::testing::Values(
        Accepted{"ThreeLinesSpacesKept", "  By Me  \nCall\n   24h", {"  By Me  ", "Call", "   24h"}},
        Accepted{"FinalLineEndAndCrLf", "one\r\ntwo\r\n", {"one", "two", ""}}, Accepted{"EmptyFile", "", {"", "", ""}},
        Accepted{"EmptyMiddleLine", "a\n\nc\n", {"a", "", "c"}},
        // What editors leave behind: a byte-order mark, empty lines at the end.
        Accepted{"ByteOrderMark", "\xEF\xBB\xBFone\ntwo", {"one", "two", ""}},
        Accepted{"ByteOrderMarkAlone", "\xEF\xBB\xBF", {"", "", ""}},
        Accepted{"TrailingEmptyLines", "a\nb\nc\n\n\r\n\n", {"a", "b", "c"}},
        Accepted{"TrailingEmptyLinesAfterOne", "a\n\n\n\n\n", {"a", "", ""}},
        // The glyphs of codes 01h-1Fh and 7Fh, which the console draws like any
        // other: the two ends, the codes of the line ends (0Ah, 0Dh), and ⌂.
        Accepted{"LowGlyphs",
                 "\xE2\x98\xBA\xE2\x96\xBC\xE2\x97\x99\xE2\x99\xAA\n\xC2\xA7\xC2\xB6\xE2\x86\x92\xE2\x86\x90\n"
                 "\xE2\x8C\x82",
                 {"\x01\x1F\x0A\x0D", "\x15\x14\x1A\x1B", "\x7F"}},
        // ╔ ═ ╗ é ü ░ █ ß ± NBSP.
        Accepted{
            "BoxDrawingAndLetters",
            "\xE2\x95\x94\xE2\x95\x90\xE2\x95\x97 \xC3\xA9\xC3\xBC\n\xE2\x96\x91\xE2\x96\x88\n\xC3\x9F\xC2\xB1\xC2\xA0",
            {"\xC9\xCD\xBB \x82\x81", "\xB0\xDB", "\xE1\xF1\xFF"}},
        Accepted{"EightyColumnsOfTwoByteCharacters",
                 std::string() +
                     [] {
                       std::string s;
                       // Two bytes a character make 160 bytes in and 80 out, so a width limit
                       // counted in bytes would wrongly refuse this line.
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
  // Filled beforehand so that the last check can tell whether a refused text overwrote the
  // caller's first line.
  CreditTexts lines = {"kept", "", ""};
  std::string error;
  EXPECT_FALSE(hosts::CreditsFromText(GetParam().text, "c.txt", lines, error));
  EXPECT_EQ(error, GetParam().error);
  EXPECT_EQ(lines[0], "kept");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedCreditsTest,
    ::testing::Values(
        Refused{"EightyOneColumns", "ok\n" + std::string(81, 'x'),
                "c.txt: line 2, column 81: longer than the screen's 80 columns"},
        Refused{"FourthLine", "a\nb\nc\nd",
                "c.txt: line 4, column 1: a fourth line; the closing screen has three "
                "(rows 1, 3 and 4)"},
        Refused{"TextAfterEmptyFourthLine", "a\nb\nc\n\nd\n",
                "c.txt: line 5, column 1: text after the third line; the closing screen has "
                "three (rows 1, 3 and 4)"},
        Refused{"FirstFaultInFileOrder", "a\n\xE2\x82\xAC\nc\nd",
                "c.txt: line 2, column 1: '\xE2\x82\xAC' (U+20AC) is not in code page 437"},
        Refused{"NotInCodePage437", "ok\n  \xE2\x82\xAC",
                "c.txt: line 2, column 3: '\xE2\x82\xAC' (U+20AC) is not in "
                "code page 437"},
        // A control in the file is no glyph: the message names the
        // character that is.
        Refused{"Tab", "a\tb",
                "c.txt: line 1, column 2: U+0009 is a control character, not a glyph; the screen's "
                "glyph of code 09h is '\xE2\x97\x8B' (U+25CB)"},
        Refused{"LoneCarriageReturn", "a\rb",
                "c.txt: line 1, column 2: U+000D is a control character, not a glyph; the screen's "
                "glyph of code 0Dh is '\xE2\x99\xAA' (U+266A)"},
        Refused{"Delete", "ab\x7F",
                "c.txt: line 1, column 3: U+007F is a control character, not a glyph; the screen's "
                "glyph of code 7Fh is '\xE2\x8C\x82' (U+2302)"},
        Refused{"Null", std::string("a\0b", 3), "c.txt: line 1, column 2: U+0000 is a control character, not a glyph"},
        Refused{"C1Control", "a\xC2\x85",
                "c.txt: line 1, column 2: U+0085 is a control character, not in code page 437"},
        // Invisible when quoted: named by its number alone.
        Refused{"ByteOrderMarkInside", "a\xEF\xBB\xBF", "c.txt: line 1, column 2: U+FEFF is not in code page 437"},
        Refused{"DirectionOverride",
                "a\xE2\x80\xAE"
                "b",
                "c.txt: line 1, column 2: U+202E is not in code page 437"},
        Refused{"NotUtf8", "\xE9t\xE9", "c.txt: line 1, column 1: not UTF-8"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
