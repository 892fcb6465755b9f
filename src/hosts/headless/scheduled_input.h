// The key and the Ctrl-Break the headless options schedule, for every host
// that runs on the virtual clock.
#pragma once

#include <cstdint>

#include "hosts/headless/headless_options.h"
#include "platform/pc/machine.h"

namespace hosts {

// The key pressed: scan code 39h, ' '.
inline constexpr uint16_t kScheduledKey = 0x3920;

// Before the program starts: the key when it is to be waiting already.
void PressKeysBeforeStart(const HeadlessOptions& options, pc::Machine& machine);
// Right after frame `frame`.
void PressKeysAfterFrame(const HeadlessOptions& options, pc::Machine& machine, uint32_t frame);

}  // namespace hosts
