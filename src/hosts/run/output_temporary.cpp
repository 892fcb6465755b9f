#include "hosts/run/output_temporary.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <filesystem>

#include "hosts/os/files.h"
#include "hosts/os/process.h"

namespace hosts {

namespace fs = std::filesystem;

namespace {
constexpr const char* kSuffix = ".part";
constexpr const char* kKeptSuffix = ".kept";
// Room for "." before the name and "." PID ".part" after it, with the
// longest PID there can be, so that the name's part is the same for every
// process.
constexpr size_t kLongestPid = 10;
constexpr size_t kNamePartLimit = os::kLongestFileName - 1 - 1 - kLongestPid - 5;
// How much of a long name's end is kept: its extension and some before it.
constexpr size_t kKeptEnd = 16;

bool IsUtf8Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

std::string NamePart(const std::string& final_path) {
  const size_t slash = final_path.rfind('/');
  const std::string name = slash == std::string::npos ? final_path : final_path.substr(slash + 1);
  if (name.size() <= kNamePartLimit) return name;
  size_t head = kNamePartLimit - kKeptEnd - 1;
  while (head > 0 && IsUtf8Continuation(name[head])) --head;
  size_t tail = name.size() - kKeptEnd;
  while (tail < name.size() && IsUtf8Continuation(name[tail])) ++tail;
  return name.substr(0, head) + "~" + name.substr(tail);
}

std::string Prefix(const std::string& final_path) { return "." + NamePart(final_path) + "."; }

// The process id in a temporary name of `prefix` ending in `suffix`, or 0.
long PidOf(const std::string& name, const std::string& prefix, const char* suffix) {
  const size_t suffix_length = std::strlen(suffix);
  if (name.size() <= prefix.size() + suffix_length || !name.starts_with(prefix) || !name.ends_with(suffix)) return 0;
  const char* first = name.data() + prefix.size();
  const char* last = name.data() + name.size() - suffix_length;
  long pid = 0;
  const auto [end, error] = std::from_chars(first, last, pid);
  return error == std::errc() && end == last && *first != '-' && *first != '+' ? pid : 0;
}

}  // namespace

std::string TemporaryPathFor(const std::string& final_path) {
  return FolderOf(final_path) + Prefix(final_path) + std::to_string(os::ProcessId()) + kSuffix;
}

std::string KeptPathFor(const std::string& final_path) {
  return FolderOf(final_path) + Prefix(final_path) + std::to_string(os::ProcessId()) + kKeptSuffix;
}

void RemoveLeftoverTemporaries(const std::string& final_path) {
  const std::string folder = FolderOf(final_path), prefix = Prefix(final_path);
  std::error_code error;
  fs::directory_iterator entries(folder.empty() ? fs::path(".") : fs::path(folder), error);
  if (error) return;
  for (const fs::directory_entry& entry : entries) {
    const std::string name = entry.path().filename().string();
    const long pid = std::max(PidOf(name, prefix, kSuffix), PidOf(name, prefix, kKeptSuffix));
    if (pid <= 0 || pid == os::ProcessId() || os::ProcessExists(pid) || entry.is_symlink(error) ||
        !entry.is_regular_file(error))
      continue;
    fs::remove(entry.path(), error);
  }
}

}  // namespace hosts
