// A file is written under a temporary name beside its final one and gets
// that name only once complete, so no half-written file ever carries it.
#pragma once

#include <filesystem>
#include <string>

namespace hosts {

class TemporaryOutput {
 public:
  explicit TemporaryOutput(const std::filesystem::path& final_path);
  TemporaryOutput(const TemporaryOutput&) = delete;
  TemporaryOutput& operator=(const TemporaryOutput&) = delete;
  // Removes the temporary file unless it was committed.
  ~TemporaryOutput();

  // ".NAME.PID.part" in the final file's folder, NAME cut short (at a
  // character boundary) where the whole would not fit in a file name.
  const std::filesystem::path& Path() const { return temporary_; }
  // Tries the place before any work: the final name must not be a folder,
  // and the temporary file is created empty. Also removes the temporary
  // files of the same name left by processes that no longer exist (killed
  // beyond catching). Returns "" or the reason.
  std::string Create();
  // Renames the temporary file to the final name; returns "" or the reason.
  std::string Commit();

 private:
  std::filesystem::path final_;
  std::filesystem::path temporary_;
  bool committed_ = false;
};

}  // namespace hosts
