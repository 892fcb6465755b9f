// POSIX's side of file_set.h: SIGINT, SIGTERM and SIGHUP remove a set's
// temporaries; a write past the file size limit fails with EFBIG instead of
// ending the process (SIGXFSZ) with its temporaries left.
#include "hosts/os/file_set.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <iterator>

#include "platform/exit_status.h"

namespace os {

namespace {
// The temporaries a signal removes: fixed storage the handler can read.
constexpr int kCaught[] = {SIGINT, SIGTERM, SIGHUP};
// One path to a slot, NUL-terminated; an empty string marks a slot whose path was unregistered.
char registered[kMostSetFiles][PATH_MAX];
// Slots below this count are complete, which is what lets the handler read them at any moment.
volatile sig_atomic_t registered_count = 0;
struct sigaction previous[std::size(kCaught)];
// Tells the destructor which handlers to put back; signals left alone keep false.
bool installed[std::size(kCaught)];
struct sigaction previous_file_size;

// Plain write(), because stdio is not allowed in a signal handler.
void Say(const char* text) {
  const ssize_t ignored = ::write(STDERR_FILENO, text, std::strlen(text));
  (void)ignored;
}

// Keeps to calls allowed in a signal handler: unlink, write and _exit. _exit runs no destructors,
// so the paths have to be removed here.
void OnSignal(int signal) {
  for (sig_atomic_t i = 0; i < registered_count; ++i)
    if (registered[i][0] != '\0') ::unlink(registered[i]);
  Say(signal == SIGINT    ? "intro: stopped by SIGINT; nothing written\n"
      : signal == SIGTERM ? "intro: stopped by SIGTERM; nothing written\n"
                          : "intro: stopped by SIGHUP; nothing written\n");
  ::_exit(exit_status::Signalled(signal));
}
}  // namespace

SetRemoval::SetRemoval() {
  registered_count = 0;
  for (size_t i = 0; i < std::size(kCaught); ++i) {
    installed[i] = false;
    // A signal the process already ignores, as under nohup, stays ignored.
    if (::sigaction(kCaught[i], nullptr, &previous[i]) != 0 || previous[i].sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = OnSignal;
    // Blocks other signals while the handler runs, so a second Ctrl+C cannot cut the removal
    // short.
    sigfillset(&action.sa_mask);
    installed[i] = ::sigaction(kCaught[i], &action, nullptr) == 0;
  }
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGXFSZ, &ignore, &previous_file_size);
}

SetRemoval::~SetRemoval() {
  for (size_t i = 0; i < std::size(kCaught); ++i)
    if (installed[i]) ::sigaction(kCaught[i], &previous[i], nullptr);
  ::sigaction(SIGXFSZ, &previous_file_size, nullptr);
  // Forgets the paths without deleting any file; removing leftovers on a normal failure is the
  // caller's part.
  registered_count = 0;
}

bool SetRemoval::Register(const std::string& path) {
  // The closing NUL needs a place too, so the longest path held is PATH_MAX - 1 bytes.
  if (registered_count == sig_atomic_t(kMostSetFiles) || path.size() >= PATH_MAX) return false;
  std::memcpy(registered[registered_count], path.c_str(), path.size() + 1);
  // Raised only after the copy: a signal between the two lines sees the old count and never a
  // half-written path.
  registered_count = registered_count + 1;
  return true;
}

// Empties the slot but does not lower the count, so slots are not reused: a set can register
// kMostSetFiles paths in its whole life, not at one time.
void SetRemoval::Unregister(const std::string& path) {
  for (sig_atomic_t i = 0; i < registered_count; ++i)
    if (path == registered[i]) registered[i][0] = '\0';
}

struct InterruptionsHeld::State {
  sigset_t old;
};

// A blocked signal stays pending in the kernel and is delivered once the destructor restores the
// old mask. Because that mask is restored and not simply cleared, nested holds work.
InterruptionsHeld::InterruptionsHeld() : state_(std::make_unique<State>()) {
  sigset_t held;
  sigemptyset(&held);
  for (int signal : kCaught) sigaddset(&held, signal);
  ::sigprocmask(SIG_BLOCK, &held, &state_->old);
}

InterruptionsHeld::~InterruptionsHeld() { ::sigprocmask(SIG_SETMASK, &state_->old, nullptr); }

// The name stays empty for an existing file, so two hard links to it compare equal by device and
// inode.
bool IdentityOfFile(const std::string& path, FileIdentity& identity) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return false;
  identity = {uint64_t(status.st_dev), uint64_t(status.st_ino), ""};
  return true;
}

std::string ComparedName(const std::string& name) { return name; }

bool IsRegularFile(const std::string& path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// Only the nine permission bits are carried over; set-user-ID, set-group-ID and sticky are
// dropped. Where `replaced` is missing, the mode from creation stays.
void KeepPermissions(int fd, const std::string& replaced) {
  struct stat old {};
  if (::stat(replaced.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(fd, old.st_mode & 0777);
}

int SyncFile(int fd) { return ::fsync(fd); }

int CloseFile(int fd) { return ::close(fd); }

bool HardLink(const std::string& existing, const std::string& link) {
  return ::link(existing.c_str(), link.c_str()) == 0;
}

bool RemoveFile(const std::string& path) { return ::unlink(path.c_str()) == 0; }

}  // namespace os
