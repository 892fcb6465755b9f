/*
 * Pins down which texts are accepted as a message and the exact error line for those that are not.
 * Text goes straight to MessageFromText with "--message" as the label that opens the error, while
 * file cases are written to a temporary folder and read back through LoadMessageFile, whose errors
 * open with the path. Accepted messages are compared byte for byte.
 */
#include "hosts/content/message_input.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/temporary_folder.h"

namespace {

struct Refused {
  const char* name;
  std::string text;
  std::string error;  // the whole line
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Refused; failures then show the case's name.
void PrintTo(const Refused& c, std::ostream* out) { *out << c.name; }

class RefusedMessageTest : public ::testing::TestWithParam<Refused> {};

TEST_P(RefusedMessageTest, NamesTheFirstCharacterRefused) {
  // Filled beforehand so that a refusal which clears or partly overwrites the output fails the
  // last check.
  std::vector<uint8_t> message = {'k', 'e', 'p', 't'};
  std::string error;
  EXPECT_FALSE(hosts::MessageFromText(GetParam().text, "--message", message, error));
  EXPECT_EQ(error, GetParam().error);
  EXPECT_EQ(message, (std::vector<uint8_t>{'k', 'e', 'p', 't'})) << "written despite the refusal";
}

// Positions count from 1: in "ab\tc" the tab has index 2 and is reported as character 3. Each name
// becomes part of a test name, so it must be unique and hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedMessageTest,
    ::testing::Values(
        Refused{"Empty", "", "--message: the message is empty; it takes 1 to 255 characters"},
        Refused{"TooLong", std::string(256, 'x'),
                "--message: the message has 256 characters, at most 255; character 256 is the first too many"},
        Refused{"Tab", "ab\tc", "--message: character 3 is U+0009, not printable ASCII (codes 32-126)"},
        Refused{"Delete", "ab\x7F", "--message: character 3 is U+007F, not printable ASCII (codes 32-126)"},
        // Counted in characters, not bytes: the é is two bytes.
        Refused{"AccentAfterAnotherOne", "\xC3\xA9t\xC3\xA9",
                "--message: character 1 is '\xC3\xA9' (U+00E9), not printable ASCII (codes 32-126)"},
        Refused{"BoxDrawingAfterAWideOne", "\xE2\x82\xAC!",
                "--message: character 1 is '\xE2\x82\xAC' (U+20AC), not printable ASCII (codes 32-126)"},
        Refused{"NotUtf8", "ok\xFF", "--message: character 3 is not UTF-8"},
        Refused{"TruncatedUtf8", "ok\xC3", "--message: character 3 is not UTF-8"},
        Refused{"OverlongSlash", "a\xC0\xAF", "--message: character 2 is not UTF-8"},
        // Only a leading byte-order mark is no character; one alone leaves none.
        Refused{"OnlyAByteOrderMark", "\xEF\xBB\xBF", "--message: the message is empty; it takes 1 to 255 characters"},
        Refused{"ByteOrderMarkInside", "ab\xEF\xBB\xBF",
                "--message: character 3 is U+FEFF, not printable ASCII (codes 32-126)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MessageInputTest, EveryPrintableCharacterAndTheLongestLengthPass) {
  std::string text;
  for (int c = 32; c <= 126; ++c) text += char(c);
  // The loop gives 95 characters, so 160 spaces bring the text to exactly 255, the longest
  // accepted.
  text += std::string(255 - text.size(), ' ');
  std::vector<uint8_t> message;
  std::string error;
  ASSERT_TRUE(hosts::MessageFromText(text, "--message", message, error)) << error;
  EXPECT_EQ(std::string(message.begin(), message.end()), text);
}

class MessageFileTest : public testing_support::TemporaryFolderTest {};

TEST_F(MessageFileTest, OneFinalLineEndIsNotPartOfTheMessageAnotherIs) {
  // In "two\n\n" one line end is dropped and the other stays as a refused character. The last case
  // is 258 bytes but 255 characters, as the mark is not counted. The mark is a separate literal
  // because a hex escape would swallow the digits or the "Ca" after it.
  struct Case {
    std::string bytes;
    std::string message;  // empty: refused
  } cases[] = {{" Call us \n", " Call us "},
               {" Call us \r\n", " Call us "},
               {"two\n\n", ""},
               {"a\nb", ""},
               // As Windows Notepad saves "UTF-8 with BOM".
               {"\xEF\xBB\xBF"
                "Call us\r\n",
                "Call us"},
               {"\xEF\xBB\xBF"
                "255: " +
                    std::string(250, 'x'),
                "255: " + std::string(250, 'x')}};
  for (const Case& c : cases) {
    // The temporary stream closes at the end of this statement, so the bytes are on file before
    // the load; binary mode keeps "\r\n" unchanged.
    std::ofstream(In("m.txt"), std::ios::binary) << c.bytes;
    std::vector<uint8_t> message;
    std::string error;
    const bool ok = hosts::LoadMessageFile(In("m.txt"), message, error);
    EXPECT_EQ(ok, !c.message.empty()) << testing::PrintToString(c.bytes) << ": " << error;
    if (ok) {
      EXPECT_EQ(std::string(message.begin(), message.end()), c.message);
    } else {
      EXPECT_NE(error.find(In("m.txt") + ": character "), std::string::npos) << error;
    }
  }
}

TEST_F(MessageFileTest, AMissingFileIsNamed) {
  std::vector<uint8_t> message;
  std::string error;
  EXPECT_FALSE(hosts::LoadMessageFile(In("absent.txt"), message, error));
  EXPECT_EQ(error, In("absent.txt") + ": cannot read it: No such file or directory");
}

}  // namespace
