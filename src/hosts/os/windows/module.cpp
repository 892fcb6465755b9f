/*
 * Wraps the Win32 calls that find the running program's path, load a DLL and look up a function in
 * it. Failures of the first two go into the caller's error string, which success leaves untouched;
 * a failed lookup gives only null. LastErrorText words that string from the thread's last error,
 * so it has to run before another Win32 call replaces the code.
 */
#include "hosts/os/module.h"

#include <windows.h>

#include <vector>

namespace os {

namespace {
std::string LastErrorText() {
  const DWORD code = GetLastError();
  char* text = nullptr;
  const DWORD length =
      FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, code, 0, reinterpret_cast<char*>(&text), 0, nullptr);
  // With no system text for the code, the number stands in, as in "error 1234".
  std::string message = length ? std::string(text, length) : "error " + std::to_string(code);
  LocalFree(text);
  // System messages end in a full stop and a line break, which would split the caller's line.
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == '.'))
    message.pop_back();
  return message;
}
}  // namespace

std::filesystem::path RunningProgram(std::string& error) {
  std::vector<wchar_t> name(MAX_PATH);
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, name.data(), DWORD(name.size()));
    if (length == 0) {
      error = "GetModuleFileName: " + LastErrorText();
      return {};
    }
    // A path that was cut short returns the full buffer size, so only a smaller length proves it
    // whole; the buffer grows 260, 520, 1040 and so on.
    if (length < name.size()) return std::filesystem::path(std::wstring(name.data(), length));
    name.resize(name.size() * 2);
  }
}

// Its DLLs from its own folder and the system's alone, never from the
// current folder or PATH, where anyone may have put a DLL of that name.
void* OpenModule(const std::string& path, std::string& error) {
  // The search of the DLL's own folder requires an absolute path.
  const std::filesystem::path full = std::filesystem::absolute(path);
  HMODULE module =
      LoadLibraryExW(full.wstring().c_str(), nullptr, LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32);
  if (!module) error = path + ": " + LastErrorText();
  return reinterpret_cast<void*>(module);
}

void* FunctionIn(void* module, const char* name) {
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(module), name));
}

}  // namespace os
