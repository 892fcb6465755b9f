#include "hosts/ansi/ansi_recording.h"

#include <cstdio>
#include <filesystem>
#include <ostream>

#include "hosts/ansi/ansimation.h"
#include "hosts/ansi/ansi_screen.h"
#include "hosts/run/command_line.h"
#include "hosts/run/option_checks.h"
#include "hosts/run/output_file.h"
#include "hosts/run/run_intro.h"
#include "platform/exit_status.h"

namespace hosts {

bool IsAnsiName(const std::string& path) { return HasExtension(path, ".ans"); }

AnsiMationFile MakeAnsiMation(const RunDescription& run, const BbsScreenOptions& screen, uint32_t baud,
                              const SauceOptions& names) {
  AnsiMation composer(screen, baud);
  pc::Machine machine(MachineConfigFor(run));
  AnsiMationFile made;
  made.exit_code = RunIntroOn(machine, run, &composer);
  made.seconds = double(machine.TheClock().Now()) * 1e-12;
  made.bytes = AnsiFile(composer.Finish(machine), SauceFor(names, screen));
  made.pictures = composer.PicturesSent();
  return made;
}

int RecordAnsiMation(const std::string& path, const RunDescription& run, const BbsScreenOptions& screen, uint32_t baud,
                     const SauceOptions& names, std::ostream& out, std::ostream& err) {
  // The place is tried before the run.
  OutputFile file(path);
  if (!file.Error().empty()) {
    err << "intro: cannot record " << PrintablePath(path) << ": " << file.Error() << "\n";
    return exit_status::kOutputFailed;
  }
  const AnsiMationFile made = MakeAnsiMation(run, screen, baud, names);
  file.Write(made.bytes.data(), made.bytes.size());
  if (const std::string error = file.Commit(); !error.empty()) {
    err << "intro: cannot record " << PrintablePath(path) << ": " << error << "\n";
    return exit_status::kOutputFailed;
  }
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.2f", made.seconds);
  out << "wrote " << std::filesystem::absolute(path).string() << " (" << seconds << " s"
      << (baud ? " at " + std::to_string(baud) + " baud" : std::string(" without a baud budget")) << ", "
      << made.bytes.size() << " bytes, " << made.pictures << " pictures, " << screen.columns << "x" << screen.rows
      << ")\n";
  return made.exit_code;
}

}  // namespace hosts
