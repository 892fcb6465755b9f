// Windows' side of output_file_set.h. Ctrl+C, Ctrl-Break and closing the
// console window take the place of the signals: while a set is being
// written they remove its temporaries and end the process with 130 (as
// SIGINT would), after waiting for a rename in progress. Two names of one
// file are told by the volume and the file index. The replacement takes
// the permissions of its folder, as files new there do.
#include "hosts/run/output_file_set.h"

#include <fcntl.h>
#include <io.h>
#include <signal.h>
#include <sys/stat.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <optional>

#include "hosts/os/files.h"
#include "hosts/run/output_target.h"
#include "hosts/run/output_temporary.h"
#include "hosts/run/printable_text.h"
#include "platform/exit_status.h"

namespace hosts {

struct OutputFileSet::Pending {
  std::string final_path;
  std::string temporary;  // "" once renamed or removed
  std::string kept;       // where the replaced file waits, or ""
  bool replaces = false;  // a file stood at the final name
  bool renamed = false;
};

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

// While it lives, the console's events remove the registered temporaries.
class ConsoleRemoval {
 public:
  ConsoleRemoval() {
    const std::lock_guard<std::mutex> held(registry_lock);
    registered.clear();
    SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
  }
  ~ConsoleRemoval() {
    SetConsoleCtrlHandler(OnConsoleEvent, FALSE);
    const std::lock_guard<std::mutex> held(registry_lock);
    registered.clear();
  }
  ConsoleRemoval(const ConsoleRemoval&) = delete;
  ConsoleRemoval& operator=(const ConsoleRemoval&) = delete;

  static bool Register(const std::string& path) {
    const std::lock_guard<std::mutex> held(registry_lock);
    if (registered.size() == kLargestFileSet) return false;
    registered.push_back(path);
    return true;
  }
  // Called with the lock held.
  static void Unregister(const std::string& path) {
    for (std::string& entry : registered)
      if (entry == path) entry.clear();
  }
};

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash + 1);
}

std::string NameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A file's volume and index, or for a new file its folder's and its name,
// in capitals: Windows' names differ by case alone only in appearance.
struct Identity {
  DWORD volume = 0;
  DWORD index_high = 0, index_low = 0;
  std::string name;
  bool operator==(const Identity&) const = default;
};

bool IdentityOfFile(const std::string& path, Identity& identity) {
  const HANDLE file = CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION information{};
  const bool known = GetFileInformationByHandle(file, &information);
  CloseHandle(file);
  if (known) identity = {information.dwVolumeSerialNumber, information.nFileIndexHigh, information.nFileIndexLow, ""};
  return known;
}

bool IdentityOf(const std::string& final_path, Identity& identity) {
  if (IdentityOfFile(final_path, identity)) return true;
  if (!IdentityOfFile(FolderOf(final_path), identity)) return false;
  identity.name = NameOf(final_path);
  std::transform(identity.name.begin(), identity.name.end(), identity.name.begin(),
                 [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; });
  return true;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = os::WriteSome(fd, bytes.data(), bytes.size());
    if (n <= 0) {
      if (n == 0) errno = ENOSPC;
      return false;
    }
    bytes.remove_prefix(size_t(n));
  }
  return true;
}

bool IsRegularFile(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES &&
         !(attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE | FILE_ATTRIBUTE_REPARSE_POINT));
}

std::optional<ConsoleRemoval> removal;
}  // namespace

OutputFileSet::OutputFileSet(std::vector<SetFile> files) : files_(std::move(files)) {}

OutputFileSet::~OutputFileSet() {
  Discard();
  removal.reset();
}

void OutputFileSet::Discard() {
  const std::lock_guard<std::mutex> held(registry_lock);
  for (Pending& p : pending_) {
    if (p.temporary.empty()) continue;
    DeleteFileA(p.temporary.c_str());
    ConsoleRemoval::Unregister(p.temporary);
    p.temporary.clear();
  }
}

std::string OutputFileSet::Check() {
  if (files_.size() > kLargestFileSet) return "more files than a set can have";
  std::vector<Identity> identities;
  for (const SetFile& file : files_) {
    const std::string shown = PrintablePath(file.path);
    const OutputTarget target = TargetOf(file.path);
    if (target.kind == OutputTarget::Kind::kRefused)
      return shown + ": " + (target.reason == std::strerror(EISDIR) ? "a folder has that name" : target.reason);
    if (target.kind == OutputTarget::Kind::kStream)
      return shown + ": a FIFO or a device has that name; these files are written all together or not at all";
    Identity identity;
    if (IdentityOf(target.path, identity)) {
      for (size_t i = 0; i < identities.size(); ++i)
        if (identities[i] == identity)
          return shown + ": the same file as " + PrintablePath(files_[i].path) + " (a link leads to it)";
    }
    identities.push_back(identity);
    pending_.push_back({target.path, "", "", false, false});
  }
  return "";
}

std::string OutputFileSet::Prepare() {
  if (std::string error = Check(); !error.empty()) return error;
  if (!removal) removal.emplace();
  for (size_t i = 0; i < files_.size(); ++i) {
    Pending& p = pending_[i];
    const std::string shown = PrintablePath(files_[i].path);
    RemoveLeftoverTemporaries(p.final_path);
    const std::string temporary = TemporaryPathFor(p.final_path);
    if (!ConsoleRemoval::Register(temporary)) return shown + ": " + std::strerror(ENAMETOOLONG);
    p.temporary = temporary;
    const int fd = os::CreateTemporary(temporary);
    if (fd < 0) {
      const int error = errno;
      p.temporary.clear();
      return shown + ": " + std::strerror(error);
    }
    const bool written = WriteAll(fd, files_[i].bytes) && ::_commit(fd) == 0;
    const int error = errno;
    // Some file systems report a failed write only when the file is closed.
    if (::_close(fd) != 0 || !written) return shown + ": " + std::strerror(written ? errno : error);
  }
  return "";
}

std::string OutputFileSet::Commit() {
  const std::lock_guard<std::mutex> held(registry_lock);
  for (size_t i = 0; i < pending_.size(); ++i) {
    Pending& p = pending_[i];
    if (IsRegularFile(p.final_path)) {
      p.replaces = true;
      p.kept = KeptPathFor(p.final_path);
      DeleteFileA(p.kept.c_str());
      // Without hard links (a FAT stick, say) the old file cannot be put back.
      if (!CreateHardLinkA(p.kept.c_str(), p.final_path.c_str(), nullptr)) p.kept.clear();
    }
    if (const int error = os::RenameOver(p.temporary, p.final_path); error != 0) {
      const std::string line = PrintablePath(files_[i].path) + ": " + std::strerror(error);
      if (!p.kept.empty()) DeleteFileA(p.kept.c_str());
      return line + PutBack(i);
    }
    ConsoleRemoval::Unregister(p.temporary);
    p.temporary.clear();
    p.renamed = true;
  }
  for (Pending& p : pending_)
    if (!p.kept.empty()) DeleteFileA(p.kept.c_str());
  return "";
}

std::string OutputFileSet::PutBack(size_t renamed) {
  std::string left;
  for (size_t i = renamed; i-- > 0;) {
    Pending& p = pending_[i];
    const std::string shown = PrintablePath(files_[i].path);
    if (p.replaces && !p.kept.empty() && os::RenameOver(p.kept, p.final_path) == 0) continue;
    if (!p.replaces && DeleteFileA(p.final_path.c_str())) continue;
    if (p.replaces && !p.kept.empty())
      left += "; " + shown + " is the new file, the old one kept as " + PrintablePath(p.kept);
    else if (p.replaces)
      left += "; " + shown + " is the new file (the old one could not be kept: no hard links here)";
    else
      left += "; " + shown + " is the new file";
  }
  return left;
}

std::string WriteFileSet(std::vector<SetFile> files) {
  OutputFileSet set(std::move(files));
  if (std::string error = set.Prepare(); !error.empty()) return error;
  return set.Commit();
}

}  // namespace hosts
