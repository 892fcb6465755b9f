// The recording module's entry: the recorder behind one C symbol.
#include "hosts/record/record_module.h"

#include <cstring>
#include <ostream>
#include <type_traits>

#include "hosts/record/build_identity.h"
#include "hosts/record/record_command.h"
#include "hosts/run/version.h"
#include "platform/exit_status.h"

extern "C" __attribute__((visibility("default"))) int intro_record_run(const hosts::RecordCall& call);

// In the file for the command to find; kept though nothing here reads it.
extern "C" __attribute__((visibility("default"), used)) const char intro_record_build_identity[] =
    "intro-build-identity:" INTRO_BUILD_IDENTITY;
static_assert(sizeof hosts::kBuildIdentityPrefix == sizeof "intro-build-identity:");

extern "C" int intro_record_run(const hosts::RecordCall& call) {
  if (std::strcmp(call.version, hosts::kVersion) != 0 || std::strcmp(call.build_identity, INTRO_BUILD_IDENTITY) != 0 ||
      call.options_size != sizeof(hosts::RecordOptions) || call.content_size != sizeof(hosts::LoadedContent)) {
    *call.err << "intro: cannot record: the recorder's module comes from another build (intro " << hosts::kVersion
              << ", the command intro " << call.version << "); install both from one build\n";
    return exit_status::kNoRecorder;
  }
  // The module has its own copy of the intro, and so of what it shows.
  const hosts::ShownContent shown(*call.content);
  return hosts::RunRecording(*call.options, *call.out, *call.err);
}

// The command calls it through this type.
static_assert(std::is_same_v<decltype(&intro_record_run), hosts::RecordEntry>);
