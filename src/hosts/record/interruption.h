// The ways out of a recording that can be caught: Ctrl-C (SIGINT), SIGTERM,
// a hang-up (SIGHUP) and a pipe or terminal closed under the progress
// output (SIGPIPE). The first of them only sets a flag that the recording
// polls, so that it stops, removes its temporary file, ends the progress
// line and exits with 128 + the signal number. A second one, or the first
// when stopping takes longer than kLongestStopSeconds (a write blocked on a
// FIFO nobody reads), removes the file registered with RemoveOnSecondSignal
// and ends the process at once, with the same status. A signal ignored when
// the watch begins (nohup) stays ignored.
#pragma once

#include <string>

namespace hosts {

inline constexpr unsigned kLongestStopSeconds = 2;

class InterruptionWatch {
 public:
  InterruptionWatch();   // installs the handlers, forgets earlier signals
  ~InterruptionWatch();  // puts back what was there
  InterruptionWatch(const InterruptionWatch&) = delete;
  InterruptionWatch& operator=(const InterruptionWatch&) = delete;
};

// The signal caught since the watch began, or 0.
int CaughtSignal();

// "SIGINT", "SIGTERM", "SIGHUP" or "SIGPIPE": the signal that stopped a
// recording.
const char* StoppingSignalName(int signal);

// The file a second signal removes; an empty path removes none.
void RemoveOnSecondSignal(const std::string& path);

// Whether a progress line is drawn without its line end, which a second
// signal's message then ends first.
void NoteOpenProgressLine(bool open);

}  // namespace hosts
