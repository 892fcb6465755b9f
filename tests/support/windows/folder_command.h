// Windows' side of the test support's commands: a program and its
// arguments, quoted as a shell's single quotes would be, started by
// CreateProcess in a folder (Windows has no shell of POSIX's to run them).
#pragma once

#include <windows.h>

#include <string>

namespace testing_support {

// This test process's id, for names of its own.
inline long TestProcessId() { return long(GetCurrentProcessId()); }

// Runs `command` in `folder`, stdin from NUL, stdout and stderr into the
// files `out` and `err`: its exit status, or -1 when it did not start or
// still ran after two minutes (then it is ended). Single-quoted words are
// passed whole, as a shell would.
inline int RunCommandIn(const std::string& folder, const std::string& command, const std::string& out,
                        const std::string& err) {
  std::string line;
  for (char c : command) line += c == '\'' ? '"' : c;
  SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  const auto open = [&](const std::string& path, DWORD access, DWORD disposition) {
    return CreateFileA(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited, disposition,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
  };
  const HANDLE input = open("NUL", GENERIC_READ, OPEN_EXISTING);
  const HANDLE output = open(out, GENERIC_WRITE, CREATE_ALWAYS);
  const HANDLE errors = open(err, GENERIC_WRITE, CREATE_ALWAYS);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = input;
  startup.hStdOutput = output;
  startup.hStdError = errors;
  PROCESS_INFORMATION process{};
  const bool started =
      CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, folder.c_str(), &startup, &process);
  for (HANDLE handle : {input, output, errors})
    if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
  if (!started) return -1;
  DWORD status = DWORD(-1);
  if (WaitForSingleObject(process.hProcess, 120'000) != WAIT_OBJECT_0) {
    TerminateProcess(process.hProcess, 1);
    WaitForSingleObject(process.hProcess, INFINITE);
  } else {
    GetExitCodeProcess(process.hProcess, &status);
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return status == DWORD(-1) ? -1 : int(status);
}

}  // namespace testing_support
