// Processes, as far as the temporaries' names need them: a temporary is
// named by the process writing it, and one whose process has gone is left
// over.
#pragma once

namespace os {

// This process's id.
long ProcessId();

// Whether a process with that id is running (or may be: one that cannot be
// asked about counts as running).
bool ProcessExists(long id);

}  // namespace os
