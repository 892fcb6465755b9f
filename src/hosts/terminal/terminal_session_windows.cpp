// The Windows side of the session: the console's output in its
// virtual-terminal mode (so the same escape sequences as on POSIX) and in
// UTF-8, its keys read as input records and turned into a terminal's bytes,
// its window's size and resizes, and Ctrl+C, Ctrl-Break and its closing
// through the console's control handler. Every mode and code page is given
// back as found.
//
// Wine's console (8.0) takes the mode but keeps escape sequences as text in
// its buffer's cells, passing them on to the Unix terminal under it, and
// breaks a line that grows past the buffer's width with a cursor move of
// its own. Seen by the cursor moving over a sequence, such a console gets
// a buffer as wide as it allows, and each picture is written from its
// first cell in pieces that each begin at a cursor position of ours.
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <utility>

#include "hosts/terminal/console_keys.h"
#include "hosts/terminal/terminal_session.h"
#include "platform/exit_status.h"

namespace hosts {

namespace {
// Leaves a cut-off sixel image and synchronized update, resets colours,
// shows the cursor and returns to the main screen.
constexpr std::string_view kRestore = "\x1b\\\x1b[?2026l\x1b[0m\x1b[?25h\x1b[?1049l";
constexpr std::string_view kEnter = "\x1b[?1049h\x1b[?25l\x1b[0m\x1b[2J";
constexpr DWORD kVirtualTerminalOutput = ENABLE_PROCESSED_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING;

std::atomic<bool> interrupted{false};
std::atomic<TerminalSession*> current{nullptr};
HANDLE wake = nullptr;  // set by the control handler, so that a wait looks

// The widest buffer asked of a console that keeps sequences as text.
constexpr SHORT kWideBuffer = 32000;

void WriteAll(HANDLE output, std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD written = 0;
    if (!WriteFile(output, bytes.data(), DWORD(std::min<size_t>(bytes.size(), 1 << 20)), &written, nullptr) ||
        written == 0)
      return;
    bytes.remove_prefix(written);
  }
}

// The console's handler runs on a thread of its own. Ctrl+C reaches the
// wait as a key where the console gives it as one; Ctrl-Break and Ctrl+C
// given as an event are the PC's Ctrl-Break. A closing console ends the
// process soon after the handler returns: it is given back and ended here.
BOOL WINAPI OnConsoleEvent(DWORD event) {
  if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT) {
    interrupted.store(true);
    if (wake) SetEvent(wake);
    return TRUE;
  }
  if (TerminalSession* session = current.load()) session->Restore();
  ExitProcess(exit_status::Signalled(SIGTERM));
}

SHORT Width(const SMALL_RECT& window) { return SHORT(window.Right - window.Left + 1); }
SHORT Height(const SMALL_RECT& window) { return SHORT(window.Bottom - window.Top + 1); }

// Where `bytes` may be cut, at most `limit` bytes in: before a cursor
// position (ESC [ row ; column H), which sets where the rest goes whatever
// came before. All of it where it fits or holds no such place.
size_t PieceLength(std::string_view bytes, size_t limit) {
  if (bytes.size() <= limit) return bytes.size();
  size_t cut = 0;
  for (size_t at = bytes.find("\x1b[", 1); at != std::string_view::npos && at <= limit;
       at = bytes.find("\x1b[", at + 1)) {
    size_t i = at + 2;
    while (i < bytes.size() && ((bytes[i] >= '0' && bytes[i] <= '9') || bytes[i] == ';')) ++i;
    if (i < bytes.size() && bytes[i] == 'H') cut = at;
  }
  return cut != 0 ? cut : bytes.size();
}
}  // namespace

struct TerminalSession::Device {
  HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  bool reading = false;  // standard input is the console
  DWORD output_mode = 0, input_mode = 0;
  UINT output_code_page = 0;
  TerminalSize shown;  // the size last reported
  // A console that keeps sequences as text, and its buffer as found.
  bool sequences_as_text = false;
  CONSOLE_SCREEN_BUFFER_INFO found{};
  // The console's own cursor, hidden as well as by ESC[?25l: wine's console
  // shows it again after every write.
  CONSOLE_CURSOR_INFO cursor{};
  bool cursor_read = false;

  void HideCursor() {
    cursor_read = GetConsoleCursorInfo(output, &cursor) != 0;
    if (!cursor_read) return;
    CONSOLE_CURSOR_INFO hidden = cursor;
    hidden.bVisible = FALSE;
    SetConsoleCursorInfo(output, &hidden);
  }

  // Whether the cursor moves over a sequence (written where it shows as no
  // more than a reset of the colours); given a wide buffer where it does.
  void LookAtSequences() {
    if (!GetConsoleScreenBufferInfo(output, &found)) return;
    WriteAll(output, "\x1b[m");
    CONSOLE_SCREEN_BUFFER_INFO after{};
    if (!GetConsoleScreenBufferInfo(output, &after)) return;
    sequences_as_text = after.dwCursorPosition.X != found.dwCursorPosition.X;
    if (!sequences_as_text) return;
    SetConsoleCursorPosition(output, found.dwCursorPosition);
    SetConsoleScreenBufferSize(output, COORD{std::max(kWideBuffer, found.dwSize.X), found.dwSize.Y});
  }

  void Put(std::string_view bytes) {
    if (!sequences_as_text) return WriteAll(output, bytes);
    CONSOLE_SCREEN_BUFFER_INFO info{};
    const size_t limit = GetConsoleScreenBufferInfo(output, &info) ? size_t(info.dwSize.X) : size_t(kWideBuffer);
    while (!bytes.empty()) {
      const size_t length = PieceLength(bytes, limit);
      SetConsoleCursorPosition(output, COORD{0, 0});
      WriteAll(output, bytes.substr(0, length));
      bytes.remove_prefix(length);
    }
  }

  // Where the console takes the mode: the delayed wrap of a terminal, so
  // that the last cell of the last row does not scroll the screen.
  bool SetOutputMode() {
    return SetConsoleMode(output, output_mode | kVirtualTerminalOutput | DISABLE_NEWLINE_AUTO_RETURN) ||
           SetConsoleMode(output, output_mode | kVirtualTerminalOutput);
  }

  void GiveBackBuffer() {
    if (!sequences_as_text) return;
    SetConsoleScreenBufferSize(output, found.dwSize);
    SetConsoleCursorPosition(output, found.dwCursorPosition);
  }

  void GiveBack() {
    if (cursor_read) SetConsoleCursorInfo(output, &cursor);
    SetConsoleMode(output, output_mode);
    if (output_code_page != 0) SetConsoleOutputCP(output_code_page);
    if (reading) SetConsoleMode(input, input_mode);
  }

  // The console's pending records: keys into `input`, a resize as a look
  // at the size. Stops after Escape, so that it ends what is handed over.
  void ReadRecords(TerminalEvents& events) {
    DWORD available = 0;
    if (!GetNumberOfConsoleInputEvents(input, &available)) {
      reading = false;
      return;
    }
    // One at a time up to an Escape, the rest left for the next read.
    for (DWORD i = 0; i < available; ++i) {
      INPUT_RECORD record{};
      DWORD got = 0;
      if (!ReadConsoleInputW(input, &record, 1, &got) || got == 0) {
        reading = false;
        return;
      }
      if (record.EventType == WINDOW_BUFFER_SIZE_EVENT) {
        events.resized = events.resized || Resized();
      } else if (record.EventType == KEY_EVENT) {
        const KEY_EVENT_RECORD& key = record.Event.KeyEvent;
        const DWORD state = key.dwControlKeyState;
        const ConsoleKeyEvent event{key.bKeyDown != 0,
                                    key.wRepeatCount,
                                    key.wVirtualKeyCode,
                                    char16_t(key.uChar.UnicodeChar),
                                    (state & SHIFT_PRESSED) != 0,
                                    (state & (LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED)) != 0,
                                    (state & (LEFT_ALT_PRESSED | RIGHT_ALT_PRESSED)) != 0};
        if (AppendConsoleKey(event, events.input)) return;
      }
    }
  }

  TerminalSize Measure() const {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!GetConsoleScreenBufferInfo(output, &info) || Width(info.srWindow) <= 0 || Height(info.srWindow) <= 0)
      return TerminalSize{80, 24, 0, 0};
    return TerminalSize{Width(info.srWindow), Height(info.srWindow), 0, 0};
  }

  // Whether the window's size differs from the one last reported; a buffer
  // size event comes for more than a change of the window.
  bool Resized() {
    const TerminalSize now = Measure();
    if (now.columns == shown.columns && now.rows == shown.rows) return false;
    shown = now;
    return true;
  }
};

TerminalSession::TerminalSession() : device_(std::make_unique<Device>()) {}

TerminalSession::~TerminalSession() { Restore(); }

bool TerminalSession::Enter() {
  Device& device = *device_;
  if (!GetConsoleMode(device.output, &device.output_mode) || !device.SetOutputMode()) return false;
  device.output_code_page = GetConsoleOutputCP();
  // Where the console keeps its code page, the charset seam reads it back.
  SetConsoleOutputCP(CP_UTF8);
  device.reading = GetConsoleMode(device.input, &device.input_mode) != 0;
  // Keys as records, Ctrl+C among them where the console allows, resizes
  // as events, and no quick-edit selection to hold the output.
  if (device.reading) SetConsoleMode(device.input, ENABLE_WINDOW_INPUT | ENABLE_EXTENDED_FLAGS);
  device.LookAtSequences();
  device.HideCursor();
  device.shown = device.Measure();
  if (!wake) wake = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  interrupted.store(false);
  current.store(this);
  SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
  // Waits end at their deadline, not at the next 15.6 ms tick.
  timeBeginPeriod(1);
  entered_ = true;
  device.Put(kEnter);
  return true;
}

void TerminalSession::Restore() { Finish({}); }

void TerminalSession::Finish(std::string_view closing) {
  std::lock_guard<std::recursive_mutex> lock(output_);
  if (!entered_) return;
  entered_ = false;
  Device& device = *device_;
  device.Put(kRestore);
  device.GiveBackBuffer();
  // Still in UTF-8 and the terminal's mode, where the colours show; line
  // ends as a console wants them.
  std::string lines;
  for (const char c : closing) lines += c == '\n' ? std::string_view("\r\n") : std::string_view(&c, 1);
  WriteAll(device.output, lines);
  device.GiveBack();
  timeEndPeriod(1);
  SetConsoleCtrlHandler(OnConsoleEvent, FALSE);
  current.store(nullptr);
}

TerminalSize TerminalSession::Size() const { return device_->Measure(); }

TerminalEvents TerminalSession::WaitUntil(std::chrono::steady_clock::time_point deadline) {
  TerminalEvents events = std::exchange(pending_, {});
  Device& device = *device_;
  for (;;) {
    events.interrupt = interrupted.exchange(false) || events.interrupt;
    // Consoles that send no event for a resized window are seen too.
    events.resized = device.Resized() || events.resized;
    if (!events.input.empty() || events.interrupt || events.resized) return events;
    const auto left = deadline - std::chrono::steady_clock::now();
    if (left <= std::chrono::nanoseconds(0)) return events;
    // Rounded up: a wait that ends early only comes round again.
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(left).count();
    const HANDLE handles[2] = {wake, device.input};
    const DWORD timeout = DWORD(std::min<long long>(ms, 0x7FFFFFFF));
    const DWORD ready = WaitForMultipleObjects(device.reading ? 2 : 1, handles, FALSE, timeout);
    if (ready == WAIT_OBJECT_0 + 1) device.ReadRecords(events);
  }
}

void TerminalSession::Write(std::string_view bytes) {
  std::lock_guard<std::recursive_mutex> lock(output_);
  if (!entered_) return;
  device_->Put(bytes);
}

}  // namespace hosts
