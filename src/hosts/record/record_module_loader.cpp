#include "hosts/record/record_module_loader.h"

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "hosts/os/module.h"
#include "hosts/record/record_ansi.h"
#include "hosts/record/record_module.h"
#include "hosts/run/printable_text.h"
#include "hosts/run/version.h"
#include "platform/exit_status.h"

namespace hosts {

namespace {

std::vector<std::string> Candidates(const std::filesystem::path& program) {
  const std::filesystem::path folder = program.parent_path();
  return {(folder / kRecordModuleFile).lexically_normal().string(),
          (folder / INTRO_RECORD_MODULE_DIR / kRecordModuleFile).lexically_normal().string()};
}

}  // namespace

int RunRecordingModule(const RecordOptions& options, const LoadedContent& content, std::ostream& out,
                       std::ostream& err) {
  if (const std::optional<int> status = RecordAnsiIfAsked(options, out, err)) return *status;
  std::string error;
  const std::filesystem::path program = os::RunningProgram(error);
  if (program.empty()) {
    err << "intro: cannot record: cannot find the running program (" << error << ")\n";
    return exit_status::kNoRecorder;
  }
  std::error_code failed;
  const std::vector<std::string> candidates = Candidates(program);
  const std::string* found = nullptr;
  for (const std::string& candidate : candidates)
    if (!found && std::filesystem::exists(candidate, failed)) found = &candidate;
  if (!found) {
    err << "intro: cannot record: the recorder's module is not installed (no " << PrintablePath(candidates.back())
        << ")\n";
    return exit_status::kNoRecorder;
  }
  // Opened for the rest of the process: the encoders' threads and the
  // libraries' own exit handlers live in it.
  void* module = os::OpenModule(*found, error);
  if (!module) {
    err << "intro: cannot record: " << error << "\n";
    return exit_status::kNoRecorder;
  }
  const auto entry = reinterpret_cast<RecordEntry>(os::FunctionIn(module, kRecordEntryName));
  if (!entry) {
    err << "intro: cannot record: " << PrintablePath(*found) << " is not the recorder's module (no " << kRecordEntryName << ")\n";
    return exit_status::kNoRecorder;
  }
  const RecordCall call{kVersion, sizeof(RecordOptions), sizeof(LoadedContent), &options, &content, &out, &err};
  return entry(call);
}

}  // namespace hosts
