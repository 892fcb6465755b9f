/*
 * Settles where the output goes, reserves the place and gives the finished file its name. The
 * constructor only works out the paths; Create reports a refused target, clears what dead
 * processes left and makes the empty file; Commit renames it, and the destructor removes it if
 * that did not happen. For a stream there is nothing to create, rename or remove. Create has to
 * come before the writing and Commit after the last byte.
 */
#include "hosts/record/temporary_output.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstring>

namespace hosts {

namespace fs = std::filesystem;

namespace {
constexpr const char* kSuffix = ".part";
// Room for "." before the name and "." PID ".part" after it, with the
// longest PID there can be, so that the name's part is the same for every
// process.
constexpr size_t kLongestPid = 10;
// With a NAME_MAX of 255 this is 238 bytes: 1 + 238 + 1 + 10 + 5 = 255.
constexpr size_t kNamePartLimit = NAME_MAX - 1 - 1 - kLongestPid - 5;

bool IsUtf8Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

std::string NamePart(const fs::path& final_path) {
  std::string name = final_path.filename().string();
  if (name.size() <= kNamePartLimit) return name;
  // If a three-byte character fills bytes 237 to 239, byte 238 continues it, so the cut moves back
  // to 237 and the whole character is dropped.
  size_t cut = kNamePartLimit;
  while (cut > 0 && IsUtf8Continuation(name[cut])) --cut;
  return name.substr(0, cut);
}

std::string Prefix(const fs::path& final_path) { return "." + NamePart(final_path) + "."; }

// The process id in a temporary name of `prefix`, or 0.
pid_t PidOf(const std::string& name, const std::string& prefix) {
  const size_t suffix_length = std::strlen(kSuffix);
  // The length test leaves at least one character between prefix and suffix, so `*first` below can
  // be read.
  if (name.size() <= prefix.size() + suffix_length || !name.starts_with(prefix) || !name.ends_with(kSuffix)) return 0;
  const char* first = name.data() + prefix.size();
  const char* last = name.data() + name.size() - suffix_length;
  pid_t pid = 0;
  // The whole middle must be a number: with the prefix ".a.mp4.", ".a.mp4.1234.part" gives 1234,
  // while ".a.mp4.12x.part" gives 0, as does a number too large for pid_t.
  const auto [end, error] = std::from_chars(first, last, pid);
  return error == std::errc() && end == last && *first != '-' && *first != '+' ? pid : 0;
}

// Signal 0 delivers nothing and only tests. A failure other than ESRCH, such as EPERM for another
// user's process, counts as existing. `pid` must be positive, because kill takes 0 and negative
// values to mean groups of processes.
bool ProcessExists(pid_t pid) { return ::kill(pid, 0) == 0 || errno != ESRCH; }

void RemoveLeftovers(const fs::path& folder, const std::string& prefix) {
  std::error_code error;
  fs::directory_iterator entries(folder.empty() ? fs::path(".") : folder, error);
  if (error) return;
  for (const fs::directory_entry& entry : entries) {
    const pid_t pid = PidOf(entry.path().filename().string(), prefix);
    // The 0 of a foreign name has to drop out before ProcessExists is asked. This process's own
    // file is left alone, as Create truncates it.
    if (pid <= 0 || pid == ::getpid() || ProcessExists(pid) || !entry.is_regular_file(error)) continue;
    fs::remove(entry.path(), error);
  }
}
}  // namespace

namespace {
fs::path TemporaryFor(const OutputTarget& target, const fs::path& final_path) {
  if (target.kind == OutputTarget::Kind::kStream) return final_path;
  // The same folder keeps both names on one file system, which the rename in Commit needs.
  return final_path.parent_path() / (Prefix(final_path) + std::to_string(::getpid()) + kSuffix);
}
}  // namespace

// Each member is built from the one before it, so their order of declaration in the class matters.
TemporaryOutput::TemporaryOutput(const fs::path& final_path)
    : target_(TargetOf(final_path.string())),
      final_(target_.kind == OutputTarget::Kind::kRefused ? final_path : fs::path(target_.path)),
      temporary_(TemporaryFor(target_, final_)) {}

TemporaryOutput::~TemporaryOutput() {
  if (committed_ || Streams()) return;
  std::error_code ignored;
  fs::remove(temporary_, ignored);
}

std::string TemporaryOutput::Create() {
  if (target_.kind == OutputTarget::Kind::kRefused)
    return target_.reason == std::strerror(EISDIR) ? "a folder has that name" : target_.reason;
  if (Streams()) return "";
  RemoveLeftovers(final_.parent_path(), Prefix(final_));
  // A file of this name can only be left by an earlier process with this id.
  const int fd = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return std::string("cannot create the file: ") + std::strerror(errno);
  ::close(fd);
  return "";
}

std::string TemporaryOutput::Commit() {
  if (Streams()) return "";
  std::error_code error;
  // The rename replaces an existing file in one step. If it fails, `committed_` stays false and
  // the destructor removes the temporary file.
  fs::rename(temporary_, final_, error);
  if (error) return "cannot give the file its name: " + error.message();
  committed_ = true;
  return "";
}

}  // namespace hosts
