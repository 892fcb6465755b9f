#include "hosts/headless/scheduled_input.h"

namespace hosts {

void PressKeysBeforeStart(const HeadlessOptions& options, pc::Machine& machine) {
  if (options.key_after == 0u) machine.Keyboard().Press(kScheduledKey);
}

void PressKeysAfterFrame(const HeadlessOptions& options, pc::Machine& machine, uint32_t frame) {
  if (frame == options.key_after.value_or(kDefaultKeyAfter)) machine.Keyboard().Press(kScheduledKey);
  if (options.break_after && frame == *options.break_after) machine.Keyboard().CtrlBreak();
}

}  // namespace hosts
