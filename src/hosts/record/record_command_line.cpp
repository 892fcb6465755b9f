/*
 * Runs a recording from raw arguments: parses them, loads the content, and offers the options to
 * the .ans recorder before RunRecording. Parse errors and help return before any content is
 * loaded.
 */
#include <ostream>

#include "hosts/record/record_ansi.h"
#include "hosts/record/record_command.h"
#include "hosts/run/command_line.h"
#include "platform/exit_status.h"

namespace hosts {

int RunRecordCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const OptionsParse<RecordOptions> parsed = ParseRecordOptions(args);
  if (!parsed.error.empty()) return BadCommandLine(parsed.error, err);
  if (!parsed.help.empty()) {
    out << parsed.help;
    return 0;
  }
  LoadedContent content;
  std::string error, notice;
  if (!LoadContent(parsed.options.content, content, error, notice)) {
    err << "intro: " << error << "\n";
    return exit_status::kBadCommandLine;
  }
  if (!notice.empty()) err << "intro: " << notice << "\n";
  // Declared after content, so it is destroyed first, and it lasts through whichever recorder runs
  // below.
  const ShownContent shown(content);
  if (const std::optional<int> status = RecordAnsiIfAsked(parsed.options, out, err)) return *status;
  return RunRecording(parsed.options, out, err);
}

}  // namespace hosts
