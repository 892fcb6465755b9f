/*
 * Writes to the console window through CONOUT$, even when standard output is redirected.
 */
#include "hosts/os/console.h"

#include <windows.h>

namespace os {

void WriteToConsole(const std::string& text) {
  const HANDLE console =
      CreateFileA("CONOUT$", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  if (console == INVALID_HANDLE_VALUE) return;
  for (size_t done = 0; done < text.size();) {
    DWORD written = 0;
    // A write of zero bytes ends the loop too, which would otherwise never finish.
    if (!WriteFile(console, text.data() + done, DWORD(text.size() - done), &written, nullptr) || written == 0) break;
    done += written;
  }
  CloseHandle(console);
}

}  // namespace os
