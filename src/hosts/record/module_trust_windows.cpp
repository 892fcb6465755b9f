// Windows' side of module_trust.h: the module must be a file of its own (no
// link, no other kind of reparse point) in the running program's own
// folder, where the installer's permissions hold; Windows' access lists
// are not read.
#include <windows.h>

#include <filesystem>

#include "hosts/os/module.h"
#include "hosts/record/module_trust.h"
#include "hosts/run/printable_text.h"

namespace hosts {

bool IsTrustedCode(const std::string& path, std::string& canonical, std::string& reason) {
  std::error_code failed;
  const std::filesystem::path file = std::filesystem::absolute(path, failed).lexically_normal();
  const DWORD attributes = GetFileAttributesW(file.wstring().c_str());
  if (failed || attributes == INVALID_FILE_ATTRIBUTES) {
    reason = "it cannot be found";
    return false;
  }
  if (attributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) {
    reason = "it is not a file of its own (a link, a folder or a device)";
    return false;
  }
  std::string error;
  const std::filesystem::path program = os::RunningProgram(error);
  if (program.empty() || !std::filesystem::equivalent(file.parent_path(), program.parent_path(), failed)) {
    reason = "it is not in the program's own folder";
    return false;
  }
  canonical = file.string();
  return true;
}

}  // namespace hosts
