/*
 * Gives a recording somewhere to be written and puts it under its final name at the end. The
 * constructor only works out the paths; Create then tries the place, the encoder writes to Path(),
 * and Commit renames. A stream skips the renaming and is only held open meanwhile.
 */
#include "hosts/record/temporary_output.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "hosts/os/files.h"
#include "hosts/run/output_stream.h"
#include "hosts/run/output_temporary.h"

namespace hosts {

namespace fs = std::filesystem;

namespace {
fs::path TemporaryFor(const OutputTarget& target, const fs::path& final_path) {
  if (target.kind == OutputTarget::Kind::kStream) return final_path;
  return TemporaryPathFor(final_path.string());
}
}  // namespace

// Each member is built from the one before, so their order in the class matters.
TemporaryOutput::TemporaryOutput(const fs::path& final_path)
    : target_(TargetOf(final_path.string())),
      final_(target_.kind == OutputTarget::Kind::kRefused ? final_path : fs::path(target_.path)),
      temporary_(TemporaryFor(target_, final_)) {}

TemporaryOutput::~TemporaryOutput() {
  if (stream_fd_ >= 0) ::close(stream_fd_);
  // Reached with a temporary file still there when encoding stopped or Commit failed.
  if (committed_ || Streams()) return;
  std::error_code ignored;
  fs::remove(temporary_, ignored);
}

std::string TemporaryOutput::Create() {
  if (target_.kind == OutputTarget::Kind::kRefused)
    return target_.reason == std::strerror(EISDIR) ? "a folder has that name" : target_.reason;
  if (Streams()) {
    std::string error;
    stream_fd_ = OpenOutputStream(final_.string(), error);
    return error.empty() ? "" : "cannot write: " + error;
  }
  RemoveLeftoverTemporaries(final_.string());
  // A file of this name can only be left by an earlier process with this id.
  const int fd = os::CreateTemporary(temporary_.string());
  if (fd < 0) return std::string("cannot create the file: ") + std::strerror(errno);
  ::close(fd);
  return "";
}

std::string TemporaryOutput::Commit() {
  if (Streams()) {
    if (stream_fd_ >= 0) ::close(stream_fd_);
    // Keeps the destructor from closing the descriptor twice.
    stream_fd_ = -1;
    return "";
  }
  if (const int error = os::RenameOver(temporary_.string(), final_.string()); error != 0)
    return std::string("cannot give the file its name: ") + std::strerror(error);
  // Set only after the rename succeeded, so a failed one still gets cleaned up.
  committed_ = true;
  return "";
}

}  // namespace hosts
