// `intro --record [FILE] [OPTIONS]`: the whole run as an animation file.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "hosts/record/record_options.h"

namespace hosts {

// `args` excludes the program name and the --record flag. Progress goes to
// `err` (a bar when `err` is std::cerr on a terminal, else one summary
// line); the name of the written file goes to `out`. Returns the exit
// status: the intro's own exit code once the file is written, 1 when it
// could not be, 2 for a bad command line.
int RunRecordCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The same with the command line already parsed.
int RunRecording(const RecordOptions& options, std::ostream& out, std::ostream& err);

}  // namespace hosts
