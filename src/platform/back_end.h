// The machine calls under the run-time's own code (run_time.cpp): what each
// back end, the software PC and DOS, supplies besides the rest of
// platform.h. Nothing here reports or exits.
#pragma once

#include "platform/platform.h"

namespace platform::back_end {

// The heap's one 64000-byte block; false when the heap cannot supply it.
bool AllocateFrame(Frame& frame);

// Carriage return and line feed at the console; true when a Ctrl-Break was
// pending, which it takes.
bool ConsoleNewLine();

}  // namespace platform::back_end
