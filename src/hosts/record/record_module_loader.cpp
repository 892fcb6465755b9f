/*
 * Finds the recorder's module near the running program, checks it, opens it and calls its entry.
 * The order matters: the path's owners and permissions are tested first, then the build identity
 * is read from the file's bytes, and only a match is opened. From the search for the program on,
 * each failure before the entry is called prints one line and returns kNoRecorder.
 */
#include "hosts/record/record_module_loader.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "hosts/os/module.h"
#include "hosts/record/build_identity.h"
#include "hosts/record/module_trust.h"
#include "hosts/record/record_ansi.h"
#include "hosts/record/record_module.h"
#include "hosts/run/printable_text.h"
#include "hosts/run/version.h"
#include "platform/exit_status.h"

namespace hosts {

namespace {

std::vector<std::string> Candidates(const std::filesystem::path& program) {
  const std::filesystem::path folder = program.parent_path();
  // Beside the program first, then the module folder, taken relative to the program's own.
  // Normalising folds parent steps: /opt/x/bin joined with ../lib becomes /opt/x/lib.
  return {(folder / kRecordModuleFile).lexically_normal().string(),
          (folder / INTRO_RECORD_MODULE_DIR / kRecordModuleFile).lexically_normal().string()};
}

// The build identity the module's file carries, "" when none: read before
// the module is opened, since opening it runs its libraries' initialisers.
std::string IdentityIn(const std::string& path) {
  // A file that cannot be opened yields no bytes and so ends as one without an identity.
  std::ifstream file(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const std::string_view prefix(kBuildIdentityPrefix);
  const size_t at = bytes.find(prefix);
  constexpr size_t kLength = 64;
  // The first prefix found counts, and fewer than 64 characters after it are no identity. With the
  // 21-character prefix at offset 100, the identity is bytes 121 to 184.
  if (at == std::string::npos || bytes.size() - at - prefix.size() < kLength) return "";
  return bytes.substr(at + prefix.size(), kLength);
}

}  // namespace

int RunRecordingModule(const RecordOptions& options, const LoadedContent& content, std::ostream& out,
                       std::ostream& err) {
  // Options that do not suit the file are refused here for pictures as well; RunRecording in the
  // module does not repeat that check.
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
  // The first candidate that exists is final: if a later check refuses it, the other is not tried.
  // A lookup that fails with an error counts as absent. The pointer refers into candidates, which
  // must outlive it.
  for (const std::string& candidate : candidates)
    if (!found && std::filesystem::exists(candidate, failed)) found = &candidate;
  if (!found) {
    err << "intro: cannot record: the recorder's module is not installed (no " << PrintablePath(candidates.back())
        << ")\n";
    return exit_status::kNoRecorder;
  }
  std::string module_path, doubt;
  // From here the canonical module_path is what is read and opened, so the later steps use the
  // path that was checked; messages keep the name as it was found.
  if (!IsTrustedCode(*found, module_path, doubt)) {
    err << "intro: cannot record: " << PrintablePath(*found) << " is not loaded: " << doubt << "\n";
    return exit_status::kNoRecorder;
  }
  const std::string identity = IdentityIn(module_path);
  if (identity.empty()) {
    err << "intro: cannot record: " << PrintablePath(*found) << " is not the recorder's module (no build identity)\n";
    return exit_status::kNoRecorder;
  }
  // Compared before the call because RecordCall passes pointers to C++ types whose layout both
  // sides must share. The message shows 12 of the 64 digits.
  if (identity != INTRO_BUILD_IDENTITY) {
    err << "intro: cannot record: " << PrintablePath(*found) << " comes from another build (build "
        << Printable(identity.substr(0, 12)) << ", this program's " << std::string_view(INTRO_BUILD_IDENTITY, 12)
        << "); install both from one build\n";
    return exit_status::kNoRecorder;
  }
  // Opened for the rest of the process: the encoders' threads and the
  // libraries' own exit handlers live in it.
  void* module = os::OpenModule(module_path, error);
  if (!module) {
    err << "intro: cannot record: " << error << "\n";
    return exit_status::kNoRecorder;
  }
  // The lookup works by plain name because the module exports the function as extern "C"; the cast
  // restores the type that the module asserts for it.
  const auto entry = reinterpret_cast<RecordEntry>(os::FunctionIn(module, kRecordEntryName));
  if (!entry) {
    err << "intro: cannot record: " << PrintablePath(*found) << " is not the recorder's module (no " << kRecordEntryName
        << ")\n";
    return exit_status::kNoRecorder;
  }
  // Filled in the order of RecordCall's members. The sizes are this side's, for the module to
  // compare with its own before it follows the options and content pointers.
  const RecordCall call{
      kVersion, INTRO_BUILD_IDENTITY, sizeof(RecordOptions), sizeof(LoadedContent), &options, &content, &out, &err};
  return entry(call);
}

}  // namespace hosts
