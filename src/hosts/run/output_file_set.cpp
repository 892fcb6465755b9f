#include "hosts/run/output_file_set.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <optional>

#include "hosts/run/output_target.h"
#include "hosts/run/output_temporary.h"
#include "hosts/run/printable_text.h"
#include "platform/exit_status.h"

namespace hosts {

struct OutputFileSet::Pending {
  std::string final_path;  // the end of the path's links
  std::string temporary;   // "" once renamed or removed
  std::string kept;        // where the replaced file waits, or ""
  bool replaces = false;   // a file stood at the final name
  bool renamed = false;
};

namespace {
// The temporaries a signal removes: fixed storage the handler can read.
constexpr int kCaught[] = {SIGINT, SIGTERM, SIGHUP};
char registered[kLargestFileSet][PATH_MAX];
volatile sig_atomic_t registered_count = 0;
struct sigaction previous[std::size(kCaught)];
bool installed[std::size(kCaught)];
struct sigaction previous_file_size;

void Say(const char* text) {
  const ssize_t ignored = ::write(STDERR_FILENO, text, std::strlen(text));
  (void)ignored;
}

void OnSignal(int signal) {
  for (sig_atomic_t i = 0; i < registered_count; ++i)
    if (registered[i][0] != '\0') ::unlink(registered[i]);
  Say(signal == SIGINT    ? "intro: stopped by SIGINT; nothing written\n"
      : signal == SIGTERM ? "intro: stopped by SIGTERM; nothing written\n"
                          : "intro: stopped by SIGHUP; nothing written\n");
  ::_exit(exit_status::Signalled(signal));
}

// While it lives, the caught signals remove the registered temporaries, and
// a write past the file size limit fails with EFBIG instead of ending the
// process (SIGXFSZ) with its temporaries left.
class SignalRemoval {
 public:
  SignalRemoval() {
    registered_count = 0;
    for (size_t i = 0; i < std::size(kCaught); ++i) {
      installed[i] = false;
      if (::sigaction(kCaught[i], nullptr, &previous[i]) != 0 || previous[i].sa_handler == SIG_IGN) continue;
      struct sigaction action {};
      action.sa_handler = OnSignal;
      sigfillset(&action.sa_mask);
      installed[i] = ::sigaction(kCaught[i], &action, nullptr) == 0;
    }
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGXFSZ, &ignore, &previous_file_size);
  }
  ~SignalRemoval() {
    for (size_t i = 0; i < std::size(kCaught); ++i)
      if (installed[i]) ::sigaction(kCaught[i], &previous[i], nullptr);
    ::sigaction(SIGXFSZ, &previous_file_size, nullptr);
    registered_count = 0;
  }
  SignalRemoval(const SignalRemoval&) = delete;
  SignalRemoval& operator=(const SignalRemoval&) = delete;

  // Registers `path` before it is created; false when it cannot be held.
  static bool Register(const std::string& path) {
    if (registered_count == sig_atomic_t(kLargestFileSet) || path.size() >= PATH_MAX) return false;
    std::memcpy(registered[registered_count], path.c_str(), path.size() + 1);
    registered_count = registered_count + 1;
    return true;
  }
  // Called with the signals held off.
  static void Unregister(const std::string& path) {
    for (sig_atomic_t i = 0; i < registered_count; ++i)
      if (path == registered[i]) registered[i][0] = '\0';
  }
};

// The caught signals held off while it lives; one that comes meanwhile is
// delivered when it ends, after the handlers are put back.
class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t held;
    sigemptyset(&held);
    for (int signal : kCaught) sigaddset(&held, signal);
    ::sigprocmask(SIG_BLOCK, &held, &old_);
  }
  ~SignalsHeld() { ::sigprocmask(SIG_SETMASK, &old_, nullptr); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t old_;
};

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash + 1);
}

std::string NameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// What a final name is, for telling two names of one file: the file's
// device and inode, or for a new file its folder's and its name.
struct Identity {
  dev_t device = 0;
  ino_t inode = 0;
  std::string name;
  bool operator==(const Identity&) const = default;
};

bool IdentityOf(const std::string& final_path, Identity& identity) {
  struct stat status {};
  if (::stat(final_path.c_str(), &status) == 0) {
    identity = {status.st_dev, status.st_ino, ""};
    return true;
  }
  if (::stat(FolderOf(final_path).c_str(), &status) != 0) return false;
  identity = {status.st_dev, status.st_ino, NameOf(final_path)};
  return true;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = ENOSPC;
      return false;
    }
    bytes.remove_prefix(size_t(n));
  }
  return true;
}

// The signal removal of the set being written; one set at a time.
std::optional<SignalRemoval> removal;
}  // namespace

OutputFileSet::OutputFileSet(std::vector<SetFile> files) : files_(std::move(files)) {}

OutputFileSet::~OutputFileSet() {
  Discard();
  removal.reset();
}

void OutputFileSet::Discard() {
  const SignalsHeld held;
  for (Pending& p : pending_) {
    if (p.temporary.empty()) continue;
    ::unlink(p.temporary.c_str());
    SignalRemoval::Unregister(p.temporary);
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
    if (!SignalRemoval::Register(temporary)) return shown + ": " + std::strerror(ENAMETOOLONG);
    p.temporary = temporary;
    // A file of this name can only be left by an earlier process with this id.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
      const int error = errno;
      p.temporary.clear();
      return shown + ": " + std::strerror(error);
    }
    // The replacement keeps the permissions of the file it replaces.
    struct stat old {};
    if (::stat(p.final_path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(fd, old.st_mode & 0777);
    const bool written = WriteAll(fd, files_[i].bytes) && ::fsync(fd) == 0;
    const int error = errno;
    // Some file systems report a failed write only when the file is closed.
    if (::close(fd) != 0 || !written) return shown + ": " + std::strerror(written ? errno : error);
  }
  return "";
}

std::string OutputFileSet::Commit() {
  const SignalsHeld held;
  for (size_t i = 0; i < pending_.size(); ++i) {
    Pending& p = pending_[i];
    struct stat old {};
    if (::lstat(p.final_path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
      p.replaces = true;
      p.kept = KeptPathFor(p.final_path);
      ::unlink(p.kept.c_str());
      // Without hard links (a FAT stick, say) the old file cannot be put back.
      if (::link(p.final_path.c_str(), p.kept.c_str()) != 0) p.kept.clear();
    }
    if (::rename(p.temporary.c_str(), p.final_path.c_str()) != 0) {
      const std::string error = PrintablePath(files_[i].path) + ": " + std::strerror(errno);
      if (!p.kept.empty()) ::unlink(p.kept.c_str());
      return error + PutBack(i);
    }
    SignalRemoval::Unregister(p.temporary);
    p.temporary.clear();
    p.renamed = true;
  }
  for (Pending& p : pending_)
    if (!p.kept.empty()) ::unlink(p.kept.c_str());
  removal.reset();
  return "";
}

std::string OutputFileSet::PutBack(size_t renamed) {
  std::string left;
  for (size_t i = renamed; i-- > 0;) {
    Pending& p = pending_[i];
    const std::string shown = PrintablePath(files_[i].path);
    if (p.replaces && !p.kept.empty() && ::rename(p.kept.c_str(), p.final_path.c_str()) == 0) continue;
    if (!p.replaces && ::unlink(p.final_path.c_str()) == 0) continue;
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
