// DOOR32.SYS and DOOR.SYS as boards write them, and refused line by line.
#include "hosts/door/drop_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

using hosts::CommType;
using hosts::DropFile;

std::string Door32(const std::string& line_end, int lines = 11) {
  const char* values[] = {"2", "7", "2400", "Mystic BBS 1.12", "42", "Ann Example", " caller ", "30", "55", "1", "4"};
  std::string text;
  for (int i = 0; i < lines; ++i) text += std::string(values[i]) + line_end;
  return text;
}

// A DOOR.SYS of 52 lines, line `n` (from 1) replaced by `value` where given.
std::string DoorSys(int n = 0, const std::string& value = "", int lines = 52) {
  std::vector<std::string> values(52, "0");
  values[0] = "COM0:", values[1] = "38400", values[3] = "3", values[9] = "Ann Example";
  values[18] = "12", values[19] = "GR", values[35] = "caller";
  if (n) values[size_t(n - 1)] = value;
  std::string text;
  for (int i = 0; i < lines; ++i) text += values[size_t(i)] + "\r\n";
  return text;
}

TEST(DropFileTest, Door32AsBoardsWriteIt) {
  // Three line ends, each with and without a UTF-8 byte order mark, must all give the same fields.
  for (const std::string& end : {std::string("\r\n"), std::string("\n"), std::string("\r")}) {
    for (const std::string& mark : {std::string(), std::string("\xEF\xBB\xBF")}) {
      DropFile file;
      std::string error;
      ASSERT_TRUE(hosts::ParseDropFile(mark + Door32(end), hosts::kLargestDescriptor, file, error)) << error;
      EXPECT_STREQ(file.format, "DOOR32.SYS");
      EXPECT_EQ(file.comm_type, CommType::kTelnet);
      EXPECT_EQ(file.handle, 7u);
      EXPECT_EQ(file.baud, 2400u);
      EXPECT_EQ(file.board, "Mystic BBS 1.12");
      EXPECT_EQ(file.real_name, "Ann Example");
      EXPECT_EQ(file.user_handle, "caller");
      EXPECT_FALSE(file.ascii);
      EXPECT_EQ(file.minutes, 55u);
      EXPECT_EQ(file.node, 4u);
    }
  }
  // Without the node line, and without a line end after the last line.
  DropFile file;
  std::string error;
  std::string text = Door32("\r\n", 10);
  text.resize(text.size() - 2);
  ASSERT_TRUE(hosts::ParseDropFile(text, hosts::kLargestDescriptor, file, error)) << error;
  // With the node line left out, the node reads as 0.
  EXPECT_EQ(file.node, 0u);
}

TEST(DropFileTest, DoorSysAsBoardsWriteIt) {
  DropFile file;
  std::string error;
  ASSERT_TRUE(hosts::ParseDropFile(DoorSys(), hosts::kLargestDescriptor, file, error)) << error;
  EXPECT_STREQ(file.format, "DOOR.SYS");
  EXPECT_EQ(file.comm_type, CommType::kLocal);
  EXPECT_EQ(file.baud, 38400u);
  EXPECT_EQ(file.node, 3u);
  EXPECT_EQ(file.real_name, "Ann Example");
  EXPECT_EQ(file.user_handle, "caller");
  EXPECT_EQ(file.minutes, 12u);
  EXPECT_FALSE(file.ascii);
  // The graphics line: NG and 7E are ASCII callers; COM2 a serial port;
  // the first 20 lines are enough.
  ASSERT_TRUE(hosts::ParseDropFile(DoorSys(20, "ng"), hosts::kLargestDescriptor, file, error)) << error;
  EXPECT_TRUE(file.ascii);
  ASSERT_TRUE(hosts::ParseDropFile(DoorSys(1, "COM2:"), hosts::kLargestDescriptor, file, error)) << error;
  EXPECT_EQ(file.comm_type, CommType::kSerial);
  // The handle of a serial caller is the number in the port's name, 2 for "COM2:".
  EXPECT_EQ(file.handle, 2);
  ASSERT_TRUE(hosts::ParseDropFile(DoorSys(0, "", 20), hosts::kLargestDescriptor, file, error)) << error;
  EXPECT_EQ(file.user_handle, "");
}

TEST(DropFileTest, RefusedInOnePrintableLineNamingTheFormatAndTheLine) {
  struct Case {
    std::string text;
    const char* error;
  };
  auto door32_with = [](int line, const std::string& value) {
    const std::string good = Door32("\n");
    size_t start = 0;
    for (int i = 1; i < line; ++i) start = good.find('\n', start) + 1;
    return good.substr(0, start) + value + good.substr(good.find('\n', start));
  };
  // Line counts come first, with "1 line" in the singular and a lone '\r' ending a line; a mark
  // followed only by blank lines counts as empty. After them come single bad values, each named by
  // its line. The escape character must come back spelled out as \x1B, so that the message stays
  // printable.
  const Case cases[] = {
      {Door32("\n", 5), "has 5 lines, not the 10 or 11 of a DOOR32.SYS"},
      {"2\n", "has 1 line, not"},
      {"2\r5\r", "has 2 lines"},
      {"", "is empty"},
      {"\xEF\xBB\xBF\r\n\r\n", "is empty"},
      {door32_with(1, "3"), "DOOR32.SYS line 1: '3' is not a comm type"},
      {door32_with(1, ""), "DOOR32.SYS line 1: '' is not a comm type"},
      {door32_with(2, "-1"), "DOOR32.SYS line 2: '-1' is not a comm handle"},
      {door32_with(3, "2400 baud"), "DOOR32.SYS line 3: '2400 baud' is not a baud rate"},
      {door32_with(9, "lots"), "DOOR32.SYS line 9: 'lots' is not a number of minutes left"},
      {door32_with(10, "5"), "DOOR32.SYS line 10: '5' is not an emulation"},
      {door32_with(10, "\x1b[2J"), "DOOR32.SYS line 10: '\\x1B[2J' is not an emulation"},
      {door32_with(11, "x"), "DOOR32.SYS line 11: 'x' is not a node number"},
      {DoorSys(0, "", 19), "has 19 lines, not the 52 of a DOOR.SYS"},
      {DoorSys(2, "fast"), "DOOR.SYS line 2: 'fast' is not a baud rate"},
      {DoorSys(19, "-5"), "DOOR.SYS line 19: '-5' is not a number of minutes left"},
      {DoorSys(20, "RIP"), "DOOR.SYS line 20: 'RIP' is not a graphics mode"},
  };
  for (const Case& c : cases) {
    DropFile file;
    std::string error;
    EXPECT_FALSE(hosts::ParseDropFile(c.text, hosts::kLargestDescriptor, file, error)) << c.error;
    // Only a part of the message is looked for here, as the count errors leave out how it begins.
    // The next check keeps it to one line.
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    EXPECT_EQ(error.find_first_of("\r\n"), std::string::npos) << error;
  }
}

// A descriptor stays within a POSIX system's; a Windows SOCKET is a
// UINT_PTR and may be any 64-bit value.
TEST(DropFileTest, TheHandleWithinTheSystemsLargest) {
  constexpr uint64_t kAny = std::numeric_limits<uint64_t>::max();
  struct Case {
    const char* handle;
    uint64_t largest;
    bool taken;
    uint64_t value;
  };
  // The values sit at the limits. 65535 is the last descriptor taken. 4294967300 is 2^32 + 4 and
  // would become 4 if cut to 32 bits. 18446744073709551616 is 2^64, one past the largest, and
  // would wrap to 0. Leading zeros may make a number longer than the 20 digits of the largest
  // without making it too big, while a sign or a hex prefix is refused.
  const Case cases[] = {
      {"65535", hosts::kLargestDescriptor, true, 65535},
      {"65536", hosts::kLargestDescriptor, false, 0},
      {"4294967300", kAny, true, 4294967300u},
      {"18446744073709551615", kAny, true, kAny},
      {"18446744073709551616", kAny, false, 0},
      {"00000000000000000000007", kAny, true, 7},
      {"+7", kAny, false, 0},
      {"0x1f", kAny, false, 0},
  };
  for (const Case& c : cases) {
    std::string text = Door32("\r\n");
    text.replace(text.find("\r\n") + 2, 1, c.handle);
    DropFile file;
    std::string error;
    EXPECT_EQ(hosts::ParseDropFile(text, c.largest, file, error), c.taken) << c.handle << ": " << error;
    if (c.taken) {
      EXPECT_EQ(file.handle, c.value) << c.handle;
    } else {
      // Compares the whole message, so the refused handle must be quoted just as it was written.
      EXPECT_EQ(error, std::string("DOOR32.SYS line 2: '") + c.handle + "' is not a comm handle");
    }
  }
}

}  // namespace
