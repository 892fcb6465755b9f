/*
 * Resolves every link in the path first, then runs the same lstat test on the file and on each
 * folder above it, root included. A test answers with a reason in words or with an empty string,
 * and the first reason found ends the walk.
 */
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "hosts/record/module_trust.h"
#include "hosts/run/printable_text.h"

namespace hosts {

namespace {
std::string Mode(mode_t mode) {
  char text[8];
  std::snprintf(text, sizeof text, "%04o", unsigned(mode & 07777));
  return text;
}

// "" when `path` is a sound step of the way, else why not.
std::string Doubt(const std::string& path, bool is_file) {
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0) return PrintablePath(path) + ": " + std::strerror(errno);
  if (status.st_uid != 0 && status.st_uid != ::geteuid())
    return PrintablePath(path) + " belongs to user " + std::to_string(status.st_uid) +
           ", neither root nor the user running the program";
  if (is_file && !S_ISREG(status.st_mode)) return PrintablePath(path) + " is not a regular file";
  if (!is_file && !S_ISDIR(status.st_mode)) return PrintablePath(path) + " is not a folder";
  const bool sticky_folder = !is_file && (status.st_mode & S_ISVTX);
  if ((status.st_mode & (S_IWGRP | S_IWOTH)) && !sticky_folder)
    return PrintablePath(path) + " can be written by users other than its owner (mode " + Mode(status.st_mode) + ")";
  return "";
}
}  // namespace

bool IsTrustedCode(const std::string& path, std::string& canonical, std::string& reason) {
  // The links resolved: what is checked is what is loaded.
  const std::unique_ptr<char, decltype(&::free)> resolved(::realpath(path.c_str(), nullptr), &::free);
  if (!resolved) {
    reason = std::strerror(errno);
    return false;
  }
  // Set before the checks, so it can hold a path even when the answer is false; only a true result
  // makes it usable.
  canonical = resolved.get();
  // For /usr/lib/a.so, end becomes 4, 8 and then npos: /usr and /usr/lib are tested as folders,
  // the whole path as a file. The search starts after the leading slash, which leaves the root to
  // the check below.
  for (size_t end = 0; end != std::string::npos;) {
    end = canonical.find('/', end + 1);
    const bool is_file = end == std::string::npos;
    reason = Doubt(is_file ? canonical : canonical.substr(0, end == 0 ? 1 : end), is_file);
    if (!reason.empty()) return false;
  }
  // The root itself.
  reason = Doubt("/", false);
  return reason.empty();
}

}  // namespace hosts
