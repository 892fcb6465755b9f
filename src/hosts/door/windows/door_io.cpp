// Windows' side of door_io.h. A handle Winsock knows as a socket is read
// and written by Winsock; a pipe, or a socket inherited where Winsock does
// not know it (as under wine, which answers WSAENOTSOCK), by ReadFile and
// WriteFile with an OVERLAPPED, which serves overlapped and plain handles
// alike; a console, a device or a disk file by plain ReadFile and
// WriteFile. Windows cannot wait on a pipe for room nor tell what a
// socket's queue holds, so a thread each way does the blocking I/O: Write
// hands bytes to the writer and never blocks, and what the writer has not
// yet seen completed is what the system holds (Pending). Nothing of the
// board's handles is changed but a console's modes while the door runs.
#include "hosts/door/door_io.h"

// Winsock 2, and windows.h through it (alone, it would bring the first Winsock).
#include <winsock2.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "hosts/door/windows/door_signal_event.h"
#include "hosts/door/windows/system_message.h"

namespace hosts {

namespace {
constexpr size_t kLargestWrite = 16 * 1024;
constexpr size_t kReadSize = 4096;
#ifndef ENABLE_VIRTUAL_TERMINAL_INPUT
constexpr DWORD ENABLE_VIRTUAL_TERMINAL_INPUT = 0x0200;
#endif
#ifndef ENABLE_VIRTUAL_TERMINAL_PROCESSING
constexpr DWORD ENABLE_VIRTUAL_TERMINAL_PROCESSING = 0x0004;
#endif
// What the door sends is code page 437's bytes.
constexpr UINT kCodePage437 = 437;

// kPlain: a console, a device such as NUL, or a file on a disk, read and
// written without an OVERLAPPED (a disk file's would read at its offset
// again and again); kOverlapped: a pipe or a socket Winsock does not know.
enum class Kind { kSocket, kPlain, kOverlapped };

HANDLE AsHandle(DoorHandle handle) { return reinterpret_cast<HANDLE>(handle); }
SOCKET AsSocket(DoorHandle handle) { return SOCKET(handle); }

bool WinsockStarted() {
  static const bool started = [] {
    WSADATA data;
    return WSAStartup(MAKEWORD(2, 2), &data) == 0;
  }();
  return started;
}

bool IsConsole(DoorHandle handle) {
  DWORD mode = 0;
  return GetConsoleMode(AsHandle(handle), &mode) != 0;
}

Kind KindOf(DoorHandle handle) {
  if (IsSocket(handle)) return Kind::kSocket;
  const DWORD type = GetFileType(AsHandle(handle));
  return IsConsole(handle) || type == FILE_TYPE_CHAR || type == FILE_TYPE_DISK ? Kind::kPlain : Kind::kOverlapped;
}

// Waits for `socket` to be readable or writable; false on an error.
bool SocketReady(SOCKET socket, bool write) {
  fd_set set;
  FD_ZERO(&set);
  FD_SET(socket, &set);
  return ::select(0, write ? nullptr : &set, write ? &set : nullptr, nullptr, nullptr) != SOCKET_ERROR;
}

// One transfer on a handle, to its end. Returns the bytes moved, or -1 with
// the error's code in `code`.
long FileTransfer(HANDLE handle, Kind kind, char* data, DWORD length, bool write, DWORD& code) {
  DWORD moved = 0;
  if (kind == Kind::kPlain) {
    const BOOL done =
        write ? WriteFile(handle, data, length, &moved, nullptr) : ReadFile(handle, data, length, &moved, nullptr);
    code = done ? 0 : GetLastError();
    return done ? long(moved) : -1;
  }
  OVERLAPPED overlapped{};
  overlapped.hEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  BOOL done = write ? WriteFile(handle, data, length, nullptr, &overlapped)
                    : ReadFile(handle, data, length, nullptr, &overlapped);
  if (done || GetLastError() == ERROR_IO_PENDING) done = GetOverlappedResult(handle, &overlapped, &moved, TRUE);
  code = done ? 0 : GetLastError();
  CloseHandle(overlapped.hEvent);
  return done ? long(moved) : -1;
}

// The connection's two threads and what they share; kept alive by both
// threads, which end with the process where they still wait on the board's
// handles.
struct Pump {
  DoorHandle input, output;
  Kind input_kind, output_kind;
  bool input_console;
  HANDLE wake = CreateEventA(nullptr, FALSE, FALSE, nullptr);  // something came or completed
  std::mutex mutex;
  std::condition_variable more;  // for the writer
  std::string keys;              // read, not yet taken
  bool input_ended = false;
  std::string input_error;
  std::string unwritten;  // handed over, not yet seen written
  std::string output_error;

  void Read() {
    char buffer[kReadSize];
    for (;;) {
      long n = 0;
      std::string error;
      if (input_kind == Kind::kSocket) {
        const SOCKET socket = AsSocket(input);
        // A board's socket may be non-blocking: wait for it without
        // changing it.
        n = SocketReady(socket, false) ? ::recv(socket, buffer, int(sizeof buffer), 0) : SOCKET_ERROR;
        if (n == SOCKET_ERROR && WSAGetLastError() == WSAEWOULDBLOCK) continue;
        if (n == SOCKET_ERROR) error = SystemMessage(DWORD(WSAGetLastError()));
      } else {
        DWORD code = 0;
        n = FileTransfer(AsHandle(input), input_kind, buffer, DWORD(sizeof buffer), false, code);
        // A console reads nothing now and then (a focus change); a pipe or
        // socket reads nothing at its end.
        if (n == 0 && input_console) continue;
        if (n < 0 && (code == ERROR_BROKEN_PIPE || code == ERROR_HANDLE_EOF)) n = 0;
        if (n < 0) error = SystemMessage(code);
      }
      const std::lock_guard<std::mutex> lock(mutex);
      if (n > 0) keys.append(buffer, size_t(n));
      if (n == 0) input_ended = true;
      if (n < 0) input_error = error;
      SetEvent(wake);
      if (n <= 0) return;
    }
  }

  void Write() {
    std::string chunk;
    for (;;) {
      {
        std::unique_lock<std::mutex> lock(mutex);
        more.wait(lock, [this] { return !unwritten.empty(); });
        chunk.assign(unwritten, 0, std::min(unwritten.size(), kLargestWrite));
      }
      size_t done = 0;
      std::string error;
      while (done < chunk.size() && error.empty()) {
        long n = 0;
        if (output_kind == Kind::kSocket) {
          const SOCKET socket = AsSocket(output);
          n = SocketReady(socket, true) ? ::send(socket, chunk.data() + done, int(chunk.size() - done), 0)
                                        : SOCKET_ERROR;
          if (n == SOCKET_ERROR && WSAGetLastError() == WSAEWOULDBLOCK) continue;
          if (n == SOCKET_ERROR) error = SystemMessage(DWORD(WSAGetLastError()));
        } else {
          DWORD code = 0;
          n = FileTransfer(AsHandle(output), output_kind, chunk.data() + done, DWORD(chunk.size() - done), true, code);
          if (n < 0) error = SystemMessage(code);
          if (n == 0) error = "nothing written";
        }
        if (n > 0) done += size_t(n);
      }
      const std::lock_guard<std::mutex> lock(mutex);
      unwritten.erase(0, done);
      if (!error.empty()) output_error = error;
      SetEvent(wake);
      if (!error.empty()) return;
    }
  }
};
}  // namespace

DoorHandle StandardInputHandle() { return reinterpret_cast<DoorHandle>(GetStdHandle(STD_INPUT_HANDLE)); }
DoorHandle StandardOutputHandle() { return reinterpret_cast<DoorHandle>(GetStdHandle(STD_OUTPUT_HANDLE)); }
std::uint64_t LargestDoorHandle() { return UINTPTR_MAX; }

bool IsSocket(DoorHandle handle) {
  int type = 0;
  int length = sizeof type;
  return WinsockStarted() &&
         ::getsockopt(AsSocket(handle), SOL_SOCKET, SO_TYPE, reinterpret_cast<char*>(&type), &length) == 0;
}

std::string WhyNotACaller(DoorHandle handle) {
  if (!IsSocket(handle)) {
    // An inherited socket Winsock does not know (wine's) is a pipe to
    // GetFileType, and read and written as a file.
    DWORD flags = 0;
    if (!GetHandleInformation(AsHandle(handle), &flags)) return "is not an open handle";
    if (GetFileType(AsHandle(handle)) != FILE_TYPE_PIPE) return "is not a socket";
    return "";
  }
  const SOCKET socket = AsSocket(handle);
  int type = 0, length = sizeof type;
  BOOL listening = FALSE;
  if (::getsockopt(socket, SOL_SOCKET, SO_TYPE, reinterpret_cast<char*>(&type), &length) == 0 && type != SOCK_STREAM)
    return type == SOCK_DGRAM ? "is a datagram socket, not a caller's connection"
                              : "is not a stream socket, not a caller's connection";
  length = sizeof listening;
  if (::getsockopt(socket, SOL_SOCKET, SO_ACCEPTCONN, reinterpret_cast<char*>(&listening), &length) == 0 && listening)
    return "is a listening socket, not a caller's connection";
  sockaddr_storage peer{};
  length = sizeof peer;
  if (::getpeername(socket, reinterpret_cast<sockaddr*>(&peer), &length) != 0)
    return "is a socket with no caller connected";
  return "";
}

std::string HowReached(DoorHandle handle) {
  switch (KindOf(handle)) {
    case Kind::kSocket: return " by Winsock";
    case Kind::kPlain: break;
    case Kind::kOverlapped: return " by file I/O";
  }
  return IsConsole(handle) ? " on the console" : "";
}

struct DoorIo::State {
  std::shared_ptr<Pump> pump;
  bool started = false;
  bool opened = false;
  bool input_mode_saved = false, output_mode_saved = false;
  DWORD input_mode = 0, output_mode = 0;
  UINT code_page = 0;
};

DoorIo::DoorIo(DoorHandle input, DoorHandle output) : state_(new State) {
  state_->pump = std::make_shared<Pump>();
  Pump& pump = *state_->pump;
  pump.input = input, pump.output = output;
  pump.input_kind = KindOf(input), pump.output_kind = KindOf(output);
  pump.input_console = IsConsole(input);
}

DoorIo::~DoorIo() { Restore(); }

void DoorIo::Open() {
  State& s = *state_;
  if (s.opened) return;
  s.opened = true;
  const HANDLE input = AsHandle(s.pump->input), output = AsHandle(s.pump->output);
  if (GetConsoleMode(input, &s.input_mode)) {
    // Keys as they are typed, as VT sequences, Ctrl+C among them.
    s.input_mode_saved = SetConsoleMode(input, ENABLE_VIRTUAL_TERMINAL_INPUT) || SetConsoleMode(input, 0);
  }
  if (GetConsoleMode(output, &s.output_mode)) {
    s.output_mode_saved =
        SetConsoleMode(output, s.output_mode | ENABLE_PROCESSED_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
    s.code_page = GetConsoleOutputCP();
    SetConsoleOutputCP(kCodePage437);
  }
}

void DoorIo::Restore() {
  State& s = *state_;
  if (!s.opened) return;
  s.opened = false;
  if (s.input_mode_saved) SetConsoleMode(AsHandle(s.pump->input), s.input_mode);
  if (s.output_mode_saved) SetConsoleMode(AsHandle(s.pump->output), s.output_mode);
  if (s.code_page) SetConsoleOutputCP(s.code_page);
  s.input_mode_saved = s.output_mode_saved = false;
  s.code_page = 0;
}

size_t DoorIo::LargestWrite() const { return kLargestWrite; }

size_t DoorIo::Pending() {
  Pump& pump = *state_->pump;
  const std::lock_guard<std::mutex> lock(pump.mutex);
  return pump.unwritten.size();
}

// Bytes are the system's only once written: until then they are the
// writer's, and would go with the process.
bool DoorIo::Handed() { return Pending() == 0; }

std::chrono::microseconds DoorIo::RoundTrip() const { return {}; }

bool DoorIo::Wait(bool want_input, bool want_room, std::chrono::nanoseconds timeout, Ready& ready, std::string& error) {
  State& s = *state_;
  const std::shared_ptr<Pump> pump = s.pump;
  if (!s.started) {
    // The threads start with the first wait, once the console's modes are set.
    s.started = true;
    std::thread([pump] { pump->Read(); }).detach();
    std::thread([pump] { pump->Write(); }).detach();
  }
  auto look = [&] {
    const std::lock_guard<std::mutex> lock(pump->mutex);
    ready.input = want_input && (!pump->keys.empty() || pump->input_ended || !pump->input_error.empty());
    // The writer's failure is the caller gone, in the system's words.
    error = pump->output_error;
    // Write never blocks: what may be handed over is the link window's to say.
    ready.room = want_room;
    return ready.input || ready.room || !error.empty();
  };
  if (look()) return error.empty();
  const auto milliseconds = std::chrono::ceil<std::chrono::milliseconds>(std::max(timeout, {})).count();
  const HANDLE events[2] = {pump->wake, DoorSignalEvent()};
  WaitForMultipleObjects(2, events, FALSE, DWORD(std::min<long long>(milliseconds, INFINITE - 1)));
  look();
  return error.empty();
}

long DoorIo::Write(const char* data, size_t length, std::string& error) {
  Pump& pump = *state_->pump;
  const std::lock_guard<std::mutex> lock(pump.mutex);
  if (!pump.output_error.empty()) {
    error = pump.output_error;
    return -1;
  }
  pump.unwritten.append(data, length);
  pump.more.notify_one();
  return long(length);
}

DoorIo::Read DoorIo::TakeInput(std::string& bytes, std::string& error) {
  Pump& pump = *state_->pump;
  const std::lock_guard<std::mutex> lock(pump.mutex);
  if (!pump.keys.empty()) {
    bytes += pump.keys;
    pump.keys.clear();
    return Read::kSome;
  }
  if (!pump.input_error.empty()) {
    error = pump.input_error;
    return Read::kFailed;
  }
  return pump.input_ended ? Read::kEnded : Read::kNone;
}

}  // namespace hosts
