// The one way every host and test runs the intro on a software PC.
#pragma once

#include <cstdint>

#include "hosts/run/run_description.h"
#include "platform/pc/machine.h"

namespace hosts {

// The machine `run` asks for: its start attribute and heap.
pc::MachineConfig MachineConfigFor(const RunDescription& run);

// Runs the intro on `machine` with `observer` (may be null) watching. After
// the observer has seen a frame, the key and the Ctrl-Break `run` schedules
// right after it are pressed; those for frame 0 before the program starts.
// The machine is left as the program left it, without an observer; returns
// the exit code.
uint8_t RunIntroOn(pc::Machine& machine, const RunDescription& run, pc::MachineObserver* observer);

}  // namespace hosts
