#include "hosts/record/record_ansi.h"

#include <ostream>
#include <string>

#include "hosts/ansi/ansi_recording.h"
#include "hosts/run/command_line.h"
#include "platform/exit_status.h"

namespace hosts {

namespace {
// The first option given that `ansi` does not go with: the pictures'
// options for an .ans, the ANSI-BBS ones for any other file.
std::string Misplaced(const RecordOptions& options, bool ansi) {
  if (ansi) {
    if (options.scale != kDefaultScale) return "--scale";
    if (options.hold_seconds != kDefaultHoldSeconds) return "--hold";
    if (options.frames) return "--frames";
    if (options.video.fps != 0) return "--fps";
    if (options.video.look != Look::kSharp) return "--look";
    if (options.video.blend) return "--blend";
    return "";
  }
  if (options.baud) return "--baud";
  return AnsiOptionGiven(options.screen, options.sauce);
}
}  // namespace

std::optional<int> RecordAnsiIfAsked(const RecordOptions& options, std::ostream& out, std::ostream& err) {
  const bool ansi = IsAnsiName(options.path);
  if (const std::string option = Misplaced(options, ansi); !option.empty()) {
    err << "intro: cannot record " << PrintablePath(options.path) << " with " << option << ": "
        << (ansi ? "an .ans holds character cells, not pictures: --scale, --hold, --frames, --fps, --look and --blend "
                 "are for the other formats"
                 : "only an .ans takes the ANSI-BBS and SAUCE options")
        << "\n";
    return exit_status::kBadCommandLine;
  }
  if (!ansi) return std::nullopt;
  return RecordAnsiMation(options.path, options.run, options.screen, options.baud.value_or(kDefaultAnsiBaud),
                           options.sauce, out, err);
}

}  // namespace hosts
