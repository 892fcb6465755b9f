#include "hosts/run/output_file_set.h"

#include <cerrno>
#include <cstring>
#include <optional>

#include "hosts/os/file_set.h"
#include "hosts/os/files.h"
#include "hosts/run/output_target.h"
#include "hosts/run/output_temporary.h"
#include "hosts/run/printable_text.h"

namespace hosts {

struct OutputFileSet::Pending {
  std::string final_path;  // the end of the path's links
  std::string temporary;   // "" once renamed or removed
  std::string kept;        // where the replaced file waits, or ""
  bool replaces = false;   // a file stood at the final name
  bool renamed = false;
};

namespace {
std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash + 1);
}

std::string NameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// What a final name is, for telling two names of one file: the file's, or
// for a new file its folder's and its name.
bool IdentityOf(const std::string& final_path, os::FileIdentity& identity) {
  if (os::IdentityOfFile(final_path, identity)) return true;
  if (!os::IdentityOfFile(FolderOf(final_path), identity)) return false;
  identity.name = os::ComparedName(NameOf(final_path));
  return true;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = os::WriteSome(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = ENOSPC;
      return false;
    }
    bytes.remove_prefix(size_t(n));
  }
  return true;
}

// The interruptions' removal of the set being written; one set at a time.
std::optional<os::SetRemoval> removal;
}  // namespace

OutputFileSet::OutputFileSet(std::vector<SetFile> files) : files_(std::move(files)) {}

OutputFileSet::~OutputFileSet() {
  Discard();
  removal.reset();
}

void OutputFileSet::Discard() {
  const os::InterruptionsHeld held;
  for (Pending& p : pending_) {
    if (p.temporary.empty()) continue;
    os::RemoveFile(p.temporary);
    os::SetRemoval::Unregister(p.temporary);
    p.temporary.clear();
  }
}

std::string OutputFileSet::Check() {
  if (files_.size() > kLargestFileSet) return "more files than a set can have";
  std::vector<os::FileIdentity> identities;
  for (const SetFile& file : files_) {
    const std::string shown = PrintablePath(file.path);
    const OutputTarget target = TargetOf(file.path);
    if (target.kind == OutputTarget::Kind::kRefused)
      return shown + ": " + (target.reason == std::strerror(EISDIR) ? "a folder has that name" : target.reason);
    if (target.kind == OutputTarget::Kind::kStream)
      return shown + ": a FIFO or a device has that name; these files are written all together or not at all";
    os::FileIdentity identity;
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
    if (!os::SetRemoval::Register(temporary)) return shown + ": " + std::strerror(ENAMETOOLONG);
    p.temporary = temporary;
    // A file of this name can only be left by an earlier process with this id.
    const int fd = os::CreateTemporary(temporary);
    if (fd < 0) {
      const int error = errno;
      p.temporary.clear();
      return shown + ": " + std::strerror(error);
    }
    // The replacement keeps the permissions of the file it replaces.
    os::KeepPermissions(fd, p.final_path);
    const bool written = WriteAll(fd, files_[i].bytes) && os::SyncFile(fd) == 0;
    const int error = errno;
    // Some file systems report a failed write only when the file is closed.
    if (os::CloseFile(fd) != 0 || !written) return shown + ": " + std::strerror(written ? errno : error);
  }
  return "";
}

std::string OutputFileSet::Commit() {
  if (std::string error = Rename(); !error.empty()) return error;
  removal.reset();
  return "";
}

std::string OutputFileSet::Rename() {
  const os::InterruptionsHeld held;
  for (size_t i = 0; i < pending_.size(); ++i) {
    Pending& p = pending_[i];
    if (os::IsRegularFile(p.final_path)) {
      p.replaces = true;
      p.kept = KeptPathFor(p.final_path);
      os::RemoveFile(p.kept);
      // Without hard links (a FAT stick, say) the old file cannot be put back.
      if (!os::HardLink(p.final_path, p.kept)) p.kept.clear();
    }
    if (const int error = os::RenameOver(p.temporary, p.final_path); error != 0) {
      const std::string line = PrintablePath(files_[i].path) + ": " + std::strerror(error);
      if (!p.kept.empty()) os::RemoveFile(p.kept);
      return line + PutBack(i);
    }
    os::SetRemoval::Unregister(p.temporary);
    p.temporary.clear();
    p.renamed = true;
  }
  for (Pending& p : pending_)
    if (!p.kept.empty()) os::RemoveFile(p.kept);
  return "";
}

std::string OutputFileSet::PutBack(size_t renamed) {
  std::string left;
  for (size_t i = renamed; i-- > 0;) {
    Pending& p = pending_[i];
    const std::string shown = PrintablePath(files_[i].path);
    if (p.replaces && !p.kept.empty() && os::RenameOver(p.kept, p.final_path) == 0) continue;
    if (!p.replaces && os::RemoveFile(p.final_path)) continue;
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
