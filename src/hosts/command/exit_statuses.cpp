/*
 * Builds the help text on exit statuses from a table that pairs each status with its meaning. The
 * table is checked against the program's own list during compilation, so the text cannot fall out
 * of step with it unnoticed.
 */
#include "hosts/command/exit_statuses.h"

#include <iterator>

#include "platform/exit_status.h"

namespace hosts {

namespace {

// The meaning is a phrase that has to read on after "when", except for the signal row.
struct StatusMeaning {
  int status;
  const char* meaning;
};

// In the order of exit_status::kEveryStatus, so that a status added there
// without a meaning here fails to compile.
constexpr StatusMeaning kMeanings[] = {
    {exit_status::kNormal, "the intro ended normally"},
    {exit_status::kOutputFailed, "an output file cannot be written"},
    {exit_status::kBadCommandLine, "the command line is bad or the picture, message or credits are refused"},
    {exit_status::kNoWindow,
     "a window cannot be opened (--window, --fullscreen), standard output is no terminal (--terminal), or the "
     "recorder is not installed or cannot be trusted"},
    {exit_status::kMessageAltered, "the intro's scroller message has been altered"},
    {exit_status::kDisplayLost, "the X display's connection is lost"},
    {exit_status::kConnectionLost, "a door's caller hangs up or the connection breaks"},
    {exit_status::kWindowClosed, "the window is closed before the intro has ended"},
    {exit_status::kNoMemory, "DOS has too little memory for INTRO.COM or a made program"},
    {exit_status::kSignalledBase, "+N: ended by signal N (SIGINT, SIGTERM, SIGHUP), as a shell reports it"},
    {exit_status::kHeapOverflow, "the frame buffer cannot be allocated"},
    {exit_status::kBreak, "Ctrl-Break ended the intro"},
};

constexpr bool SameOrder() {
  // Sizes are compared first, so the loop cannot index past the shorter list.
  if (std::size(kMeanings) != std::size(exit_status::kEveryStatus)) return false;
  for (size_t i = 0; i < std::size(kMeanings); ++i)
    if (kMeanings[i].status != exit_status::kEveryStatus[i]) return false;
  return true;
}
static_assert(SameOrder(), "every exit status has one meaning, in kEveryStatus's order");

}  // namespace

std::string ExitStatusNote() {
  std::string note = "Exit status:";
  for (const StatusMeaning& row : kMeanings) {
    note += " " + std::to_string(row.status);
    // The signal row's text begins with "+N", which must join the number directly to read as a
    // sum.
    note += row.status == exit_status::kSignalledBase ? "" : " when ";
    note += row.meaning;
    // Finds the last row by its address, so the loop variable has to stay a reference; a copy
    // would never match and the note would end in a semicolon.
    note += &row == &kMeanings[std::size(kMeanings) - 1] ? "." : ";";
  }
  return note;
}

}  // namespace hosts
