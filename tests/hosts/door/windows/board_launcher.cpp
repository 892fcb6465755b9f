// Plays a Windows board for the door's tests: listens on 127.0.0.1, takes
// one caller, hands the accepted socket to the door as DOOR32.SYS's comm
// type 2 handle and returns the door's exit status.
//
//   board_launcher [--port N] [--duplicate] [--baud B] [--minutes M] [--interrupt-after MS]
//                  PROGRAM [ARG...]
//
// "%f" among the ARGs stands for the drop file's path. The port (0 or
// none: one chosen) is printed as "listening on 127.0.0.1:PORT". The socket
// is inherited (made inheritable, CreateProcess with bInheritHandles), or
// with --duplicate copied into the door, started suspended, by
// DuplicateHandle. --interrupt-after: the launcher and the door share a
// console of the launcher's own, and MS milliseconds after the door starts
// the console's Ctrl+C goes to it, as an operator ending the door (wine
// delivers Ctrl+C to a whole console, and no Ctrl-Break to a process
// group). A launcher that fails says so in one line, status 125.
// Winsock 2, and windows.h through it (alone, it would bring the first Winsock).
#include <winsock2.h>
#include <ws2tcpip.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kFailed = 125;

// The console's Ctrl+C is for the door; the launcher stays.
BOOL WINAPI KeepRunning(DWORD event) { return event == CTRL_C_EVENT; }

// A console of the launcher's own for the door to share, the standard
// handles kept.
void OwnConsole() {
  const HANDLE in = GetStdHandle(STD_INPUT_HANDLE), out = GetStdHandle(STD_OUTPUT_HANDLE),
               err = GetStdHandle(STD_ERROR_HANDLE);
  FreeConsole();
  AllocConsole();
  SetStdHandle(STD_INPUT_HANDLE, in);
  SetStdHandle(STD_OUTPUT_HANDLE, out);
  SetStdHandle(STD_ERROR_HANDLE, err);
  SetConsoleCtrlHandler(KeepRunning, TRUE);
}

int Fail(const std::string& what) {
  std::fprintf(stderr, "board_launcher: %s (error %lu)\n", what.c_str(), GetLastError());
  return kFailed;
}

// One argument as CreateProcess's parser reads it back.
std::string Quoted(const std::string& argument) {
  if (!argument.empty() && argument.find_first_of(" \t\"") == std::string::npos) return argument;
  std::string out = "\"";
  size_t backslashes = 0;
  for (const char c : argument) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    out.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
    backslashes = 0;
    out += c;
  }
  out.append(2 * backslashes, '\\');
  return out + "\"";
}

bool WriteDropFile(const std::string& path, uint64_t handle, const std::string& baud, const std::string& minutes) {
  const std::string lines[] = {
      "2", std::to_string(handle), baud, "Board Launcher 1.0", "7", "Real Name", "TheCallerHandle", "100", minutes, "1",
      "3"};
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  return std::fclose(file) == 0 && written;
}

}  // namespace

int main(int argc, char** argv) {
  std::string port = "0", baud = "0", minutes = "60", interrupt_after;
  bool duplicate = false;
  int first = 1;
  for (; first < argc && argv[first][0] == '-' && argv[first][1] == '-'; ++first) {
    const std::string option = argv[first];
    if (option == "--duplicate") {
      duplicate = true;
    } else if ((option == "--port" || option == "--baud" || option == "--minutes" || option == "--interrupt-after") &&
               first + 1 < argc) {
      std::string& value = option == "--port"      ? port
                           : option == "--baud"    ? baud
                           : option == "--minutes" ? minutes
                                                   : interrupt_after;
      value = argv[++first];
    } else {
      std::fprintf(stderr, "board_launcher: unknown option %s\n", option.c_str());
      return kFailed;
    }
  }
  if (first >= argc) {
    std::fprintf(stderr, "board_launcher: no door program given\n");
    return kFailed;
  }

  WSADATA data;
  if (WSAStartup(MAKEWORD(2, 2), &data) != 0) return Fail("Winsock did not start");
  const SOCKET listener = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(uint16_t(std::atoi(port.c_str())));
  int length = sizeof address;
  if (listener == INVALID_SOCKET || ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listener, 1) != 0 || ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    return Fail("cannot listen on 127.0.0.1:" + port);
  std::printf("listening on 127.0.0.1:%u\n", unsigned(ntohs(address.sin_port)));
  std::fflush(stdout);
  const SOCKET caller = ::accept(listener, nullptr, nullptr);
  ::closesocket(listener);
  if (caller == INVALID_SOCKET) return Fail("no caller accepted");
  const HANDLE caller_handle = reinterpret_cast<HANDLE>(caller);
  if (!SetHandleInformation(caller_handle, HANDLE_FLAG_INHERIT, duplicate ? 0 : HANDLE_FLAG_INHERIT))
    return Fail("the caller's socket cannot be made inheritable");

  char temporary[MAX_PATH];
  if (!GetTempPathA(MAX_PATH, temporary)) return Fail("no temporary folder");
  const std::string folder = std::string(temporary) + "board-launcher-" + std::to_string(GetCurrentProcessId());
  if (!CreateDirectoryA(folder.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
    return Fail("cannot make " + folder);
  const std::string drop_file = folder + "\\DOOR32.SYS";

  std::string command;
  for (int i = first; i < argc; ++i)
    command += (command.empty() ? "" : " ") + Quoted(argv[i] == std::string("%f") ? drop_file : argv[i]);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  for (const HANDLE standard : {startup.hStdInput, startup.hStdOutput, startup.hStdError})
    SetHandleInformation(standard, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
  if (!interrupt_after.empty()) OwnConsole();
  PROCESS_INFORMATION door{};
  std::vector<char> line(command.begin(), command.end());
  line.push_back('\0');
  // Written before the door starts for an inherited handle; for a
  // duplicated one, once the door's process is there to hold it.
  if (!duplicate && !WriteDropFile(drop_file, uint64_t(caller), baud, minutes))
    return Fail("cannot write " + drop_file);
  if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, duplicate ? CREATE_SUSPENDED : 0, nullptr, nullptr,
                      &startup, &door))
    return Fail("cannot start " + command);
  if (duplicate) {
    HANDLE copy = nullptr;
    if (!DuplicateHandle(GetCurrentProcess(), caller_handle, door.hProcess, &copy, 0, FALSE, DUPLICATE_SAME_ACCESS) ||
        !WriteDropFile(drop_file, uint64_t(reinterpret_cast<uintptr_t>(copy)), baud, minutes)) {
      TerminateProcess(door.hProcess, kFailed);
      return Fail("cannot hand the caller's socket to the door");
    }
    ResumeThread(door.hThread);
  }
  if (!interrupt_after.empty() &&
      WaitForSingleObject(door.hProcess, DWORD(std::atoi(interrupt_after.c_str()))) == WAIT_TIMEOUT &&
      !GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0))
    Fail("cannot press Ctrl+C in the door's console");
  WaitForSingleObject(door.hProcess, INFINITE);
  DWORD status = kFailed;
  GetExitCodeProcess(door.hProcess, &status);
  CloseHandle(door.hThread);
  CloseHandle(door.hProcess);
  // The caller hears the end of the call once the door and the board let go.
  ::closesocket(caller);
  DeleteFileA(drop_file.c_str());
  RemoveDirectoryA(folder.c_str());
  return int(status);
}
