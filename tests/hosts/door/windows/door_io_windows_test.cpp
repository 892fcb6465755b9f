// The door's connection on Windows' own kinds of handle, under wine too:
// a socket Winsock knows (accepted here, as a board accepts its caller), an
// overlapped named pipe and a plain anonymous pipe. What is sent arrives
// whole and in order, keys come back, and the caller's end of input is an
// end, not a drop; handles that are no caller's connection are refused.
#include <gtest/gtest.h>
#include <winsock2.h>

#include <chrono>
#include <sstream>
#include <string>
#include <thread>

#include "hosts/door/door_connection.h"
#include "hosts/door/door_io.h"

namespace {

using Clock = std::chrono::steady_clock;
using hosts::DoorHandle;

// HANDLE is a pointer type and needs reinterpret_cast, while SOCKET is an integer and converts by
// value; the overloads let both be stored as a DoorHandle.
DoorHandle Of(HANDLE handle) { return reinterpret_cast<DoorHandle>(handle); }
DoorHandle Of(SOCKET socket) { return DoorHandle(socket); }

// The door's two handles and the caller's: `Read` and `Write` on the caller's side.
struct Line {
  // A socket puts the same value in both, since it carries both directions; the pipe makers store
  // two separate ends, one the door reads and one it writes.
  DoorHandle door_in = 0, door_out = 0;
  bool socket = false;
  SOCKET caller = INVALID_SOCKET;
  HANDLE caller_read = nullptr, caller_write = nullptr;
  std::string how;  // HowReached's words

  // The ASSERT macros need a void function, and a failure returns only from here: the calling test
  // runs on. WriteFile must be given a byte count pointer because no OVERLAPPED is passed.
  void Write(const std::string& bytes) const {
    DWORD written = 0;
    if (socket) {
      ASSERT_EQ(::send(caller, bytes.data(), int(bytes.size()), 0), int(bytes.size()));
    } else {
      ASSERT_TRUE(WriteFile(caller_write, bytes.data(), DWORD(bytes.size()), &written, nullptr));
    }
  }
  // Loops because a stream may hand over fewer bytes than asked for. It blocks until length bytes
  // are there, or returns a shorter string once the door's side ends or a read fails.
  std::string Read(size_t length) const {
    std::string out(length, '\0');
    size_t done = 0;
    while (done < length) {
      DWORD n = 0;
      if (socket) {
        const int got = ::recv(caller, out.data() + done, int(length - done), 0);
        // recv gives 0 at the end of the stream and a negative value on error; both become 0,
        // which ends the loop below.
        n = got > 0 ? DWORD(got) : 0;
      } else if (!ReadFile(caller_read, out.data() + done, DWORD(length - done), &n, nullptr)) {
        n = 0;
      }
      if (n == 0) break;
      done += n;
    }
    out.resize(done);
    return out;
  }
  // The caller says no more.
  void EndInput() {
    // Shutting down only the sending half leaves the caller able to receive. An anonymous or named
    // pipe has no such half, so its writing handle is closed, and no Write may follow.
    if (socket) {
      ::shutdown(caller, SD_SEND);
    } else {
      CloseHandle(caller_write);
      caller_write = nullptr;
    }
  }
};

// Gives {accepted end, connecting end}. Port 0 in the zeroed address lets the system choose a free
// port, and getsockname puts the chosen one back into address before connect uses it.
std::pair<SOCKET, SOCKET> LoopbackPair() {
  WSADATA data;
  // Winsock must be started before the first socket call of the process, so a test that makes
  // sockets of its own calls this function first.
  EXPECT_EQ(WSAStartup(MAKEWORD(2, 2), &data), 0);
  const SOCKET listener = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  int length = sizeof address;
  EXPECT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  EXPECT_EQ(::listen(listener, 1), 0);
  EXPECT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
  const SOCKET caller = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  // The listener's backlog completes the connection, so this blocking connect returns before
  // accept is called and one thread can play both sides.
  EXPECT_EQ(::connect(caller, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  const SOCKET door = ::accept(listener, nullptr, nullptr);
  ::closesocket(listener);
  return {door, caller};
}

Line SocketLine() {
  const auto [door, caller] = LoopbackPair();
  Line line;
  line.door_in = line.door_out = Of(door);
  line.socket = true;
  line.caller = caller;
  line.how = " by Winsock";
  return line;
}

// Two named pipes, the door's ends overlapped, as a board may make them.
Line NamedPipeLine() {
  Line line;
  // Direction 0 runs from caller to door, direction 1 from door to caller.
  HANDLE ends[2][2];  // [direction][door, caller]
  for (int direction = 0; direction < 2; ++direction) {
    const std::string name =
        "\\\\.\\pipe\\door-io-test-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(direction);
    // Inbound and outbound are seen from the door, which is the pipe's server.
    // FILE_FLAG_FIRST_PIPE_INSTANCE makes creation fail if the name already exists, rather than
    // adding an instance to another pipe.
    ends[direction][0] = CreateNamedPipeA(
        name.c_str(),
        (direction ? PIPE_ACCESS_OUTBOUND : PIPE_ACCESS_INBOUND) | FILE_FLAG_OVERLAPPED | FILE_FLAG_FIRST_PIPE_INSTANCE,
        PIPE_TYPE_BYTE | PIPE_WAIT, 1, 65536, 65536, 0, nullptr);
    // Opened without FILE_FLAG_OVERLAPPED, so the caller's plain ReadFile and WriteFile block as
    // Line expects. Opening the client end is what connects the pipe; the door's end must exist by
    // then.
    ends[direction][1] =
        CreateFileA(name.c_str(), direction ? GENERIC_READ : GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_NE(ends[direction][0], INVALID_HANDLE_VALUE);
    EXPECT_NE(ends[direction][1], INVALID_HANDLE_VALUE);
  }
  line.door_in = Of(ends[0][0]), line.caller_write = ends[0][1];
  line.door_out = Of(ends[1][0]), line.caller_read = ends[1][1];
  line.how = " by file I/O";
  return line;
}

Line AnonymousPipeLine() {
  Line line;
  HANDLE door_in, caller_write, caller_read, door_out;
  // CreatePipe fills in the reading end first and the writing end second, so the door's handle is
  // first here and second in the next call.
  EXPECT_TRUE(CreatePipe(&door_in, &caller_write, nullptr, 0));
  EXPECT_TRUE(CreatePipe(&caller_read, &door_out, nullptr, 0));
  line.door_in = Of(door_in), line.caller_write = caller_write;
  line.door_out = Of(door_out), line.caller_read = caller_read;
  line.how = " by file I/O";
  return line;
}

TEST(DoorIoWindowsTest, EachKindOfHandleCarriesTheStreamKeysAndTheEndOfInput) {
  const struct {
    const char* name;
    Line (*make)();
  } kinds[] = {{"a Winsock socket", SocketLine},
               {"overlapped named pipes", NamedPipeLine},
               {"anonymous pipes", AnonymousPipeLine}};
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.name);
    Line line = kind.make();
    EXPECT_EQ(hosts::HowReached(line.door_out), line.how);
    std::ostringstream log;
    // Whatever the connection has to say goes into log, which must still be empty after Restore.
    hosts::DoorConnection connection(line.door_in, line.door_out, false, 0, std::chrono::seconds(10), log);
    connection.Open();
    // More than a pipe's buffer, read as it comes.
    std::string picture;
    // The first piece is ESC[1;1H and two 0xDF bytes, 8 bytes in all; the row runs from 1 to 25
    // and starts again. The changing row numbers make lost or reordered pieces show up in the
    // comparison.
    for (int i = 0; picture.size() < 200'000; ++i) picture += "\x1b[" + std::to_string(i % 25 + 1) + ";1H\xdf\xdf";
    std::string received;
    // The reader must be running before Send: 200,000 bytes do not fit the 65,536 byte pipe
    // buffer, so the output can only drain while someone reads. The join comes before received is
    // looked at.
    std::thread reader([&] { received = line.Read(picture.size()); });
    connection.Send(picture);
    connection.Drain(Clock::now() + std::chrono::seconds(20));
    reader.join();
    // EXPECT_TRUE rather than EXPECT_EQ keeps a failure from printing both pictures; the sizes
    // tell how far it got.
    EXPECT_TRUE(received == picture) << received.size() << " of " << picture.size() << " bytes";

    line.Write("xy");
    std::string keys;
    // The two keys may come in separate pieces, so they are gathered until both are there or ten
    // seconds have passed.
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (keys.size() < 2 && Clock::now() < deadline) keys += connection.WaitUntil(deadline);
    EXPECT_EQ(keys, "xy");

    line.EndInput();
    // Short waits of 50 ms let InputEnded be asked again and again, up to five seconds past the
    // deadline for the keys.
    while (!connection.InputEnded() && Clock::now() < deadline + std::chrono::seconds(5))
      connection.WaitUntil(Clock::now() + std::chrono::milliseconds(50));
    EXPECT_TRUE(connection.InputEnded());
    connection.Restore();
    EXPECT_EQ(log.str(), "");
  }
}

TEST(DoorIoWindowsTest, HandlesThatAreNoCallersConnectionAreRefused) {
  // Besides the one pair that must be accepted, this call starts Winsock for the sockets made
  // below.
  const auto [door, caller] = LoopbackPair();
  const SOCKET listening = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::listen(listening, 1), 0);
  const SOCKET unconnected = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  const SOCKET datagram = ::socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
  char path[MAX_PATH];
  ASSERT_NE(GetTempPathA(MAX_PATH, path), 0u);
  const std::string name = std::string(path) + "door-io-test-" + std::to_string(GetCurrentProcessId());
  // The file goes away when its handle is closed at the end of the test.
  const HANDLE file = CreateFileA(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  // An empty reason means the handle is accepted. The last case, 4294967300, is 2^32 + 4, so code
  // that cut it to 32 bits would look at handle 4 instead.
  const struct {
    DoorHandle handle;
    const char* why;
  } cases[] = {
      {Of(door), ""},
      {Of(listening), "is a listening socket, not a caller's connection"},
      {Of(unconnected), "is a socket with no caller connected"},
      {Of(datagram), "is a datagram socket, not a caller's connection"},
      {Of(file), "is not a socket"},
      {DoorHandle(4294967300u), "is not an open handle"},
  };
  for (const auto& c : cases) EXPECT_EQ(hosts::WhyNotACaller(c.handle), c.why) << c.handle;
  for (const SOCKET socket : {door, caller, listening, unconnected, datagram}) ::closesocket(socket);
  CloseHandle(file);
}

}  // namespace
