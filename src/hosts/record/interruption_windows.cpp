// Windows' side of interruption.h: the console's Ctrl+C and Ctrl-Break
// count as SIGINT, closing its window or logging off as SIGTERM, and a
// timer thread takes the place of alarm(). The console's handler runs on a
// thread of its own, so the file is removed and the process ended there.
#include <windows.h>

#include <atomic>
#include <csignal>
#include <cstring>
#include <string>
#include <thread>

#include "hosts/record/interruption.h"
#include "platform/exit_status.h"

namespace hosts {

namespace {
std::atomic<int> caught{0};
std::atomic<bool> line_open{false};
std::atomic<bool> have_file{false};
char file_to_remove[MAX_PATH * 4];
HANDLE stop_timer = nullptr;  // a waitable timer: the longest stop

void Write(const char* text) {
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_ERROR_HANDLE), text, DWORD(std::strlen(text)), &written, nullptr);
}

[[noreturn]] void EndAtOnce(int signal) {
  if (have_file) DeleteFileA(file_to_remove);
  if (line_open) Write("\n");
  Write(signal == SIGINT ? "intro: stopped at once by Ctrl+C; nothing written\n"
                         : "intro: stopped at once by the console's closing; nothing written\n");
  ExitProcess(exit_status::Signalled(signal));
}

BOOL WINAPI OnConsoleEvent(DWORD event) {
  const int signal = event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT ? SIGINT : SIGTERM;
  int none = 0;
  // A closing console ends the process soon after the handler returns: it
  // is stopped at once.
  if (signal == SIGINT && caught.compare_exchange_strong(none, signal)) {
    LARGE_INTEGER due{};
    due.QuadPart = -LONGLONG(kLongestStopSeconds) * 10'000'000;
    if (stop_timer) SetWaitableTimer(stop_timer, &due, 0, nullptr, nullptr, FALSE);
    return TRUE;
  }
  if (caught.load() == 0) caught.store(signal);
  EndAtOnce(signal);
}

std::thread watcher;
std::atomic<bool> watching{false};
}  // namespace

InterruptionWatch::InterruptionWatch() {
  caught.store(0);
  line_open = false;
  stop_timer = CreateWaitableTimerA(nullptr, TRUE, nullptr);
  watching = true;
  watcher = std::thread([] {
    while (watching) {
      if (WaitForSingleObject(stop_timer, 50) == WAIT_OBJECT_0 && watching) EndAtOnce(caught.load());
    }
  });
  SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
}

InterruptionWatch::~InterruptionWatch() {
  SetConsoleCtrlHandler(OnConsoleEvent, FALSE);
  watching = false;
  if (watcher.joinable()) watcher.join();
  CloseHandle(stop_timer);
  stop_timer = nullptr;
  have_file = false;
  line_open = false;
}

int CaughtSignal() { return caught.load(); }

const char* StoppingSignalName(int signal) { return signal == SIGINT ? "Ctrl+C" : "the console's closing"; }

void RemoveOnSecondSignal(const std::string& path) {
  have_file = false;
  if (path.empty() || path.size() >= sizeof file_to_remove) return;
  std::memcpy(file_to_remove, path.c_str(), path.size() + 1);
  have_file = true;
}

void NoteOpenProgressLine(bool open) { line_open = open; }

}  // namespace hosts
