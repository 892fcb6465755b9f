// Windows' side of file_set.h. Ctrl+C, Ctrl-Break and closing the console
// window take the place of the signals: they remove a set's temporaries
// and end the process with 130 (as SIGINT would), after waiting for a
// rename in progress. Two names of one file are told by the volume and the
// file index. The replacement takes the permissions of its folder, as files
// new there do.
#include "hosts/os/file_set.h"

#include <io.h>
#include <signal.h>
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

#include "platform/exit_status.h"

namespace os {

namespace {
// The temporaries the console's handler removes, and the lock a rename
// holds it off with.
std::mutex registry_lock;
std::vector<std::string> registered;

BOOL WINAPI OnConsoleEvent(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT && event != CTRL_CLOSE_EVENT) return FALSE;
  const std::lock_guard<std::mutex> held(registry_lock);
  for (const std::string& path : registered)
    if (!path.empty()) DeleteFileA(path.c_str());
  const char* line = "intro: stopped by Ctrl+C; nothing written\n";
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_ERROR_HANDLE), line, DWORD(std::strlen(line)), &written, nullptr);
  ExitProcess(exit_status::Signalled(SIGINT));
}
}  // namespace

SetRemoval::SetRemoval() {
  const std::lock_guard<std::mutex> held(registry_lock);
  registered.clear();
  registered.reserve(kMostSetFiles);
  SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
}

SetRemoval::~SetRemoval() {
  SetConsoleCtrlHandler(OnConsoleEvent, FALSE);
  const std::lock_guard<std::mutex> held(registry_lock);
  registered.clear();
}

bool SetRemoval::Register(const std::string& path) {
  const std::lock_guard<std::mutex> held(registry_lock);
  if (registered.size() == kMostSetFiles) return false;
  registered.push_back(path);
  return true;
}

void SetRemoval::Unregister(const std::string& path) {
  for (std::string& entry : registered)
    if (entry == path) entry.clear();
}

struct InterruptionsHeld::State {
  std::lock_guard<std::mutex> held{registry_lock};
};

InterruptionsHeld::InterruptionsHeld() : state_(std::make_unique<State>()) {}

InterruptionsHeld::~InterruptionsHeld() = default;

bool IdentityOfFile(const std::string& path, FileIdentity& identity) {
  const HANDLE file = CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION information{};
  const bool known = GetFileInformationByHandle(file, &information);
  CloseHandle(file);
  if (known)
    identity = {information.dwVolumeSerialNumber,
                uint64_t(information.nFileIndexHigh) << 32 | information.nFileIndexLow, ""};
  return known;
}

// In capitals: Windows' names that differ by case alone differ only in
// appearance.
std::string ComparedName(const std::string& name) {
  std::string compared = name;
  std::transform(compared.begin(), compared.end(), compared.begin(),
                 [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; });
  return compared;
}

bool IsRegularFile(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES &&
         !(attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE | FILE_ATTRIBUTE_REPARSE_POINT));
}

void KeepPermissions(int, const std::string&) {}

int SyncFile(int fd) { return ::_commit(fd); }

int CloseFile(int fd) { return ::_close(fd); }

bool HardLink(const std::string& existing, const std::string& link) {
  return CreateHardLinkA(link.c_str(), existing.c_str(), nullptr);
}

bool RemoveFile(const std::string& path) { return DeleteFileA(path.c_str()); }

}  // namespace os
