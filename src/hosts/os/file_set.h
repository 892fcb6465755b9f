// What a set of output files (hosts/run/output_file_set.h) needs of this
// system: the interruptions that remove its temporaries while it is being
// written (SIGINT, SIGTERM and SIGHUP; the console's Ctrl+C, Ctrl-Break and
// closing), what tells two names of one file apart, and the file
// operations of its renames.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace os {

// The most files a set can have.
inline constexpr size_t kMostSetFiles = 8;

// While one lives, an interruption removes the registered temporaries, says
// so on standard error and ends the process with 128 + the signal (130 for
// the console's events). One set at a time.
class SetRemoval {
 public:
  SetRemoval();
  ~SetRemoval();
  SetRemoval(const SetRemoval&) = delete;
  SetRemoval& operator=(const SetRemoval&) = delete;

  // Registers `path` before it is created; false when it cannot be held.
  static bool Register(const std::string& path);
  // Called while interruptions are held off.
  static void Unregister(const std::string& path);
};

// Interruptions held off while it lives: one that comes meanwhile acts when
// it ends, and a rename in progress is never cut.
class InterruptionsHeld {
 public:
  InterruptionsHeld();
  ~InterruptionsHeld();
  InterruptionsHeld(const InterruptionsHeld&) = delete;
  InterruptionsHeld& operator=(const InterruptionsHeld&) = delete;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// A file as the system tells files apart: its volume (device) and index
// (inode); for a new file, its folder's, and its name as names compare.
struct FileIdentity {
  uint64_t volume = 0;
  uint64_t index = 0;
  std::string name;
  bool operator==(const FileIdentity&) const = default;
};

// The identity of the file or folder at `path`, links followed; false where
// there is none.
bool IdentityOfFile(const std::string& path, FileIdentity& identity);

// `name` as this system compares file names: Windows' names that differ by
// case alone name one file.
std::string ComparedName(const std::string& name);

// Whether a regular file stands at `path` itself, a link not followed.
bool IsRegularFile(const std::string& path);

// Gives the file open at `fd` the permissions of the regular file at
// `replaced`, where the system keeps them per file (POSIX); on Windows the
// replacement takes its folder's, as any new file there does.
void KeepPermissions(int fd, const std::string& replaced);

// Flushes the file open at `fd` to its device: 0, or -1 with errno set.
int SyncFile(int fd);

// Closes `fd`: 0, or -1 with errno set (a failed write can show only here).
int CloseFile(int fd);

// A second name `link` for the file at `existing`; false where the file
// system has no hard links.
bool HardLink(const std::string& existing, const std::string& link);

// Removes the file at `path`; false where it could not.
bool RemoveFile(const std::string& path);

}  // namespace os
