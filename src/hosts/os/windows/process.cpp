/*
 * Gives this process's id and tells whether a given id still belongs to a running process.
 */
#include "hosts/os/process.h"

#include <windows.h>

namespace os {

long ProcessId() { return long(GetCurrentProcessId()); }

bool ProcessExists(long id) {
  const HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, DWORD(id));
  // Other failures, such as denied access, count as existing.
  if (!process) return GetLastError() != ERROR_INVALID_PARAMETER;
  // An ended process can still be opened while handles to it remain; its handle is then signalled
  // and the wait doesn't time out.
  const bool running = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
  CloseHandle(process);
  return running;
}

}  // namespace os
