/*
 * Feeds generated texts to ParseDoor32 and checks both outcomes: the fields it fills in, and the
 * message it gives when it refuses. File builds a good eleven-line text, which the first test
 * parses with either line end and then shortened. The second test spoils one line at a time, or
 * cuts the text to five lines, and looks for the complaint in the error.
 */
#include "hosts/door/door32_file.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using hosts::CommType;
using hosts::Door32;

// The array holds eleven values, so `lines` must not exceed 11. The spaces around " caller " are
// there to be trimmed by the parser.
std::string File(const std::string& line_end, int lines = 11) {
  const char* values[] = {"2", "7", "2400", "Mystic BBS 1.12", "42", "Ann Example", " caller ",
                          "30", "55", "1", "4"};
  std::string text;
  for (int i = 0; i < lines; ++i) text += std::string(values[i]) + line_end;
  return text;
}

TEST(Door32FileTest, ReadsTheValuesAsBoardsWriteThem) {
  for (const std::string& end : {std::string("\r\n"), std::string("\n")}) {
    Door32 file;
    std::string error;
    ASSERT_TRUE(hosts::ParseDoor32(File(end), file, error)) << error;
    EXPECT_EQ(file.comm_type, CommType::kTelnet);
    EXPECT_EQ(file.handle, 7);
    EXPECT_EQ(file.baud, 2400u);
    EXPECT_EQ(file.board, "Mystic BBS 1.12");
    EXPECT_EQ(file.real_name, "Ann Example");
    EXPECT_EQ(file.user_handle, "caller");
    EXPECT_EQ(file.emulation, 1);
    EXPECT_EQ(file.node, 4u);
  }
  // Without the node line, and without a line end after the last line.
  Door32 file;
  std::string error;
  std::string text = File("\r\n", 10);
  text.resize(text.size() - 2);
  ASSERT_TRUE(hosts::ParseDoor32(text, file, error)) << error;
  // Ten lines are enough: a missing node line leaves node at 0.
  EXPECT_EQ(file.node, 0u);
}

TEST(Door32FileTest, RefusesWhatIsNotADrop32FileNamingTheLine) {
  struct Case {
    int line;  // replaced, 0: the file cut to 5 lines
    const char* value;
    const char* error;
  };
  const Case cases[] = {
      {0, "", "has 5 lines"},
      {1, "3", "line 1: '3' is not a comm type"},
      {1, "", "line 1: '' is not a comm type"},
      {2, "-1", "line 2: '-1' is not a comm handle"},
      {3, "2400 baud", "line 3: '2400 baud' is not a baud rate"},
      {10, "5", "line 10: '5' is not an emulation"},
      {10, "\x1b[2J", "line 10: '\\x1B[2J' is not an emulation"},
      {11, "x", "line 11: 'x' is not a node number"},
  };
  for (const Case& c : cases) {
    std::string text;
    if (c.line == 0) {
      text = File("\n", 5);
    } else {
      const std::string good = File("\n");
      size_t start = 0;
      for (int i = 1; i < c.line; ++i) start = good.find('\n', start) + 1;
      text = good.substr(0, start) + c.value + good.substr(good.find('\n', start));
    }
    Door32 file;
    std::string error;
    EXPECT_FALSE(hosts::ParseDoor32(text, file, error)) << c.error;
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

}  // namespace
