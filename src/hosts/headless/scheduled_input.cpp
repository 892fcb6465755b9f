/*
 * Presses the scheduled key and Ctrl-Break, split between the time before the start and the frame
 * ends.
 */
#include "hosts/headless/scheduled_input.h"

namespace hosts {

void PressKeysBeforeStart(const RunDescription& run, pc::Machine& machine) {
  // An unset schedule never equals 0, so it presses nothing.
  if (run.key_after == 0u) machine.Keyboard().Press(kScheduledKey);
  if (run.break_after == 0u) machine.Keyboard().CtrlBreak();
}

void PressKeysAfterFrame(const RunDescription& run, pc::Machine& machine, uint32_t frame) {
  if (run.key_after && frame == *run.key_after) machine.Keyboard().Press(kScheduledKey);
  if (run.break_after && frame == *run.break_after) machine.Keyboard().CtrlBreak();
}

}  // namespace hosts
