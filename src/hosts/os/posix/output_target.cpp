#include "hosts/run/output_target.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <vector>

namespace hosts {

namespace {
// As many links as the kernel follows before it says ELOOP.
constexpr int kLongestChain = 40;

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

OutputTarget Refused(std::string reason) { return {OutputTarget::Kind::kRefused, "", std::move(reason)}; }

std::string NameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}
}  // namespace

OutputTarget TargetOf(const std::string& path) {
  if (path.empty()) return Refused(std::strerror(ENOENT));
  std::string at = path;
  for (int links = 0;; ++links) {
    // The temporary name beside it needs a name that fits; a longer one
    // would fail only at the end.
    if (NameOf(at).size() > NAME_MAX || at.size() >= PATH_MAX) return Refused(std::strerror(ENAMETOOLONG));
    if (at.back() == '/') return Refused(std::strerror(EISDIR));
    struct stat status {};
    if (::lstat(at.c_str(), &status) != 0) {
      // Nothing there yet (a dangling link's target too): a new file. Other
      // failures (a missing folder, no permission) show at creation.
      return {OutputTarget::Kind::kFile, at, ""};
    }
    if (S_ISLNK(status.st_mode)) {
      if (links == kLongestChain) return Refused(std::strerror(ELOOP));
      std::vector<char> target(size_t(status.st_size > 0 ? status.st_size : PATH_MAX) + 1);
      const ssize_t n = ::readlink(at.c_str(), target.data(), target.size());
      if (n <= 0 || size_t(n) >= target.size()) return Refused(std::strerror(n < 0 ? errno : ENAMETOOLONG));
      const std::string next(target.data(), size_t(n));
      at = next.front() == '/' ? next : FolderOf(at) + next;
      continue;
    }
    if (S_ISREG(status.st_mode)) return {OutputTarget::Kind::kFile, at, ""};
    if (S_ISDIR(status.st_mode)) return Refused(std::strerror(EISDIR));
    if (S_ISFIFO(status.st_mode) || S_ISCHR(status.st_mode)) return {OutputTarget::Kind::kStream, at, ""};
    if (S_ISSOCK(status.st_mode)) return Refused("a socket has that name");
    if (S_ISBLK(status.st_mode)) return Refused("a block device has that name");
    return Refused("neither a file nor a stream has that name");
  }
}

}  // namespace hosts
