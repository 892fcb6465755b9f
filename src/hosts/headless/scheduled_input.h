// The key and the Ctrl-Break the headless options schedule, for every host
// that runs on the virtual clock.
#pragma once

#include <cstdint>

#include "hosts/common/run_description.h"
#include "platform/pc/machine.h"

namespace hosts {

// Before the program starts: the key when it is to be waiting already.
void PressKeysBeforeStart(const RunDescription& run, pc::Machine& machine);
// Right after frame `frame`.
void PressKeysAfterFrame(const RunDescription& run, pc::Machine& machine, uint32_t frame);

}  // namespace hosts
