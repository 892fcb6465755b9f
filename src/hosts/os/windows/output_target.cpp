#include "hosts/run/output_target.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "hosts/os/files.h"

namespace hosts {

namespace {
// A name's and a whole path's longest, without the long-path prefix.
constexpr size_t kLongestName = 255;
constexpr size_t kLongestPath = 260;

OutputTarget Refused(std::string reason) { return {OutputTarget::Kind::kRefused, "", std::move(reason)}; }
}  // namespace

// The path with forward slashes alone, which Windows takes as well, so that
// its folder is found as on POSIX. Links are not followed: replacing one
// replaces the link, as Windows' own programs do.
OutputTarget TargetOf(const std::string& path) {
  if (path.empty()) return Refused(std::strerror(ENOENT));
  std::string at = path;
  std::replace(at.begin(), at.end(), '\\', '/');
  const size_t slash = at.rfind('/');
  const size_t name_length = slash == std::string::npos ? at.size() : at.size() - slash - 1;
  if (name_length > kLongestName || at.size() >= kLongestPath) return Refused(std::strerror(ENAMETOOLONG));
  if (at.back() == '/' || at.back() == ':') return Refused(std::strerror(EISDIR));
  if (os::IsDeviceName(at)) return {OutputTarget::Kind::kStream, at, ""};
  struct _stat64 status {};
  // Nothing there yet: a new file. Other failures show at creation.
  if (::_stat64(at.c_str(), &status) != 0) return {OutputTarget::Kind::kFile, at, ""};
  // Windows will not rename over a read-only file (wine will): refused
  // before anything is written, alike on both.
  if (S_ISREG(status.st_mode) && !(status.st_mode & _S_IWRITE)) return Refused(std::strerror(EACCES));
  if (S_ISREG(status.st_mode)) return {OutputTarget::Kind::kFile, at, ""};
  if (S_ISDIR(status.st_mode)) return Refused(std::strerror(EISDIR));
  // NUL, CON and pipes.
  if (S_ISCHR(status.st_mode) || S_ISFIFO(status.st_mode)) return {OutputTarget::Kind::kStream, at, ""};
  return Refused("neither a file nor a stream has that name");
}

}  // namespace hosts
