// The recorder as a module the intro command opens only to record, so that
// its libraries (libavcodec, libavformat and the codecs under them) are not
// loaded when the window or the terminal starts.
#pragma once

#include <cstddef>
#include <iosfwd>

#include "hosts/content/content_image.h"
#include "hosts/record/record_options.h"

namespace hosts {

// The module's file, beside the program in the build tree and in the
// library folder of an installed one.
inline constexpr const char* kRecordModuleFile = "intro-record" INTRO_MODULE_SUFFIX;
// Its one exported function, a RecordEntry.
inline constexpr const char* kRecordEntryName = "intro_record_run";

// What the module carries of the build that made it, which the command
// looks for in the module's file before it opens it: the prefix, then the
// build's identity (INTRO_BUILD_IDENTITY, 64 hexadecimal digits).
inline constexpr const char kBuildIdentityPrefix[] = "intro-build-identity:";

// What the command hands the module. The two share C++ types, so the module
// checks that they come from the same build of the program and agree on
// the records' sizes before it reads anything else.
struct RecordCall {
  const char* version;
  const char* build_identity;
  size_t options_size;
  size_t content_size;
  const RecordOptions* options;
  const LoadedContent* content;
  std::ostream* out;
  std::ostream* err;
};

// Records the run as RunRecording does, with `content` shown; the exit status.
using RecordEntry = int (*)(const RecordCall& call);

}  // namespace hosts
