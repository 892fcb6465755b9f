/*
 * Records a run to an .ans file and refuses options that do not go with the kind of file named.
 * RecordAnsiIfAsked runs that check for every file name, then passes an .ans to Record and answers
 * nullopt for the rest, so that the caller goes on to the picture formats. Record builds the whole
 * ANSImation in memory, then writes and commits it, and asks for a caught signal before each of
 * these two steps.
 */
#include "hosts/record/record_ansi.h"

#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>

#include "hosts/ansi/ansi_recording.h"
#include "hosts/record/interruption.h"
#include "hosts/run/command_line.h"
#include "hosts/run/output_file.h"
#include "hosts/run/output_target.h"
#include "hosts/run/output_temporary.h"
#include "hosts/run/printable_text.h"
#include "platform/exit_status.h"

namespace hosts {

namespace {
// The first option given that `ansi` does not go with: the pictures'
// options for an .ans, the ANSI-BBS ones for any other file.
std::string Misplaced(const RecordOptions& options, bool ansi) {
  // Options are compared with their defaults, so --scale given with its default value cannot be
  // told from one left out and passes.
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

// Made whole, then written whole or not at all; as a recording, stopped by
// the signals that stop one, with nothing left.
int Record(const RecordOptions& options, std::ostream& out, std::ostream& err) {
  const std::string& path = options.path;
  // A given 0 is kept, and the closing message then says there is no baud budget; only a missing
  // --baud takes the default.
  const uint32_t baud = options.baud.value_or(kDefaultAnsiBaud);
  const InterruptionWatch watch;
  OutputFile file(path);
  if (!file.Error().empty()) {
    err << "intro: cannot record " << PrintablePath(path) << ": " << file.Error() << "\n";
    return exit_status::kOutputFailed;
  }
  const OutputTarget target = TargetOf(path);
  // Named before the long run starts, so that a second signal during it finds the temporary to
  // remove. The call after Commit withdraws the name again.
  RemoveOnSecondSignal(target.kind == OutputTarget::Kind::kFile ? TemporaryPathFor(target.path) : "");
  const AnsiMationFile made =
      MakeAnsiMation(options.run, options.screen, baud, options.sauce, [] { return CaughtSignal() != 0; });
  if (CaughtSignal() == 0) file.Write(made.bytes.data(), made.bytes.size());
  // Asked again because a signal may have come during the write; Commit is then skipped and the
  // empty error leaves the report to the signal branch.
  const std::string error = CaughtSignal() == 0 ? file.Commit() : "";
  RemoveOnSecondSignal("");
  if (const int signal = CaughtSignal(); signal != 0) {
    err << "intro: recording of " << PrintablePath(path) << " stopped by " << StoppingSignalName(signal)
        << "; nothing written\n";
    return exit_status::Signalled(signal);
  }
  if (!error.empty()) {
    err << "intro: cannot record " << PrintablePath(path) << ": " << error << "\n";
    return exit_status::kOutputFailed;
  }
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.2f", made.seconds);
  out << "wrote " << std::filesystem::absolute(path).string() << " (" << seconds << " s"
      << (baud ? " at " + std::to_string(baud) + " baud" : std::string(" without a baud budget")) << ", "
      << made.bytes.size() << " bytes, " << made.pictures << " pictures, " << options.screen.columns << "x"
      << options.screen.rows << ")\n";
  // The run's own code, so a recording that was written in full can still end with a status other
  // than 0.
  return made.exit_code;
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
  return Record(options, out, err);
}

}  // namespace hosts
