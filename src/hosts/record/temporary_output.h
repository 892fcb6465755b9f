// A file is written under a temporary name beside its final one and gets
// that name only once complete, so no half-written file ever carries it.
// Through a symbolic link the file it leads to is written so, and the link
// stays; a FIFO, a character device or a terminal is written directly, as
// a stream (output_target.h).
#pragma once

#include <filesystem>
#include <string>

#include "hosts/run/output_target.h"

namespace hosts {

class TemporaryOutput {
 public:
  explicit TemporaryOutput(const std::filesystem::path& final_path);
  TemporaryOutput(const TemporaryOutput&) = delete;
  TemporaryOutput& operator=(const TemporaryOutput&) = delete;
  // Removes the temporary file unless it was committed.
  ~TemporaryOutput();

  // ".NAME.PID.part" in the final file's folder, NAME cut short (at a
  // character boundary) where the whole would not fit in a file name; for
  // a stream, the stream itself.
  const std::filesystem::path& Path() const { return temporary_; }
  // True when the output goes straight to a FIFO or a device: it cannot
  // seek, and nothing is renamed or removed.
  bool Streams() const { return target_.kind == OutputTarget::Kind::kStream; }
  // Tries the place before any work: what stands at the final name must be
  // a file, a link to one, nothing, or a stream, and the temporary file is
  // created empty; a FIFO is opened, so that its reader is there when the
  // encoder opens it, and held open until Commit or the end (a FIFO nobody
  // reads waits a bounded time, output_stream.h). Also removes the temporary files of the same name left
  // by processes that no longer exist (killed beyond catching). Returns ""
  // or the reason.
  std::string Create();
  // Renames the temporary file to the final name; returns "" or the reason.
  std::string Commit();

 private:
  OutputTarget target_;
  std::filesystem::path final_;
  std::filesystem::path temporary_;
  bool committed_ = false;
  int stream_fd_ = -1;
};

}  // namespace hosts
