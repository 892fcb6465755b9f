// What is dropped of a picture on its way is never half a sequence: a
// caller whose link took only part of it still gets whole control
// sequences and whole doubled 0xFF bytes, then what comes after.
#include "hosts/door/door_connection.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <regex>
#include <sstream>
#include <string>

namespace {

TEST(DoorConnectionTest, DroppingWhatIsUnsentKeepsSequencesAndTelnetWhole) {
  int pair[2];
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
  std::ostringstream log;
  {
    hosts::DoorConnection connection(pair[0], pair[0], true, 0, std::chrono::seconds(5), log);
    std::string picture;
    for (int i = 0; i < 200; ++i) picture += "\x1b[12;34H\xff\xdf\x1b[1;37;40mX";
    connection.Send(picture);
    // The caller reads nothing: the first window's worth goes, the rest waits.
    connection.WaitUntil(std::chrono::steady_clock::now() + std::chrono::milliseconds(50));
    connection.DropUnsent();
    connection.Send("\x1b[0m\x1b[?25h");
    connection.Drain(std::chrono::steady_clock::now() + std::chrono::seconds(2), false);
  }
  std::string received;
  char buffer[65536];
  ssize_t n;
  while ((n = ::recv(pair[1], buffer, sizeof buffer, MSG_DONTWAIT)) > 0) received.append(buffer, size_t(n));
  ::close(pair[0]);
  ::close(pair[1]);

  ASSERT_GT(received.size(), 10u);
  EXPECT_LT(received.size(), 200u * 21u) << "nothing was dropped";
  ASSERT_TRUE(received.ends_with("\x1b[0m\x1b[?25h"));
  // Telnet: every 0xFF doubled, then each ESC a whole sequence.
  std::string data;
  for (size_t i = 0; i < received.size(); ++i) {
    if (uint8_t(received[i]) == 0xFF) {
      ASSERT_LT(i + 1, received.size());
      ASSERT_EQ(uint8_t(received[i + 1]), 0xFF) << "a lone IAC at " << i;
      ++i;
    }
    data += received[i];
  }
  const std::regex sequence("\x1b\\[[0-9;?]*[A-Za-z]");
  for (size_t at = data.find('\x1b'); at != std::string::npos; at = data.find('\x1b', at + 1)) {
    std::smatch match;
    const std::string rest = data.substr(at, 16);
    EXPECT_TRUE(std::regex_search(rest, match, sequence) && match.position(0) == 0)
        << "a broken sequence at " << at << ": " << testing::PrintToString(rest);
  }
}

}  // namespace
