// The intro command's side of the recording module: finds it relative to
// the running program, opens it and records through it.
#pragma once

#include <iosfwd>

#include "hosts/content/content_image.h"
#include "hosts/record/record_options.h"

namespace hosts {

// RunRecording through the module, looked for beside the running program
// (the build tree), then in the library folder INTRO_RECORD_MODULE_DIR
// names from the program's folder (an installed tree): its exit status.
// When the module cannot be found or opened, one line on `err` and
// exit_status::kNoRecorder.
int RunRecordingModule(const RecordOptions& options, const LoadedContent& content, std::ostream& out,
                       std::ostream& err);

}  // namespace hosts
