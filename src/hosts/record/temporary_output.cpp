#include "hosts/record/temporary_output.h"

#include <unistd.h>

namespace hosts {

TemporaryOutput::TemporaryOutput(const std::filesystem::path& final_path)
    : final_(final_path),
      temporary_(final_path.parent_path() /
                 ("." + final_path.filename().string() + "." + std::to_string(::getpid()) + ".part")) {}

TemporaryOutput::~TemporaryOutput() {
  if (committed_) return;
  std::error_code ignored;
  std::filesystem::remove(temporary_, ignored);
}

std::string TemporaryOutput::Commit() {
  std::error_code error;
  std::filesystem::rename(temporary_, final_, error);
  if (error) return error.message();
  committed_ = true;
  return "";
}

}  // namespace hosts
