/*
 * Passes the terminal's keys and signals to the machine and the machine's display to the picture
 * writer. In real time input arrives through WaitUntil while the clock waits; on the virtual clock
 * each retrace polls for it instead.
 */
#include "hosts/terminal/terminal_player.h"

#include "hosts/cells/key_decoder.h"

namespace hosts {

TerminalPlayer::TerminalPlayer(const TerminalOptions& options, TerminalSession& session, PictureWriter& writer)
    : options_(options), session_(session), writer_(writer), schedule_(options.pictures_per_second) {}

void TerminalPlayer::Take(const TerminalEvents& events) {
  if (!machine_) return;
  if (events.resized) writer_.Post(TakeSnapshot(*machine_), true);
  for (const TerminalKey& key : DecodeKeys(events.input)) {
    if (key.ctrl_break) {
      machine_->Keyboard().CtrlBreak();
    } else {
      machine_->Keyboard().Press(key.bios_key);
    }
  }
  if (events.interrupt) machine_->Keyboard().CtrlBreak();
}

void TerminalPlayer::WaitUntil(std::chrono::steady_clock::time_point deadline) {
  // The body runs once even for a deadline already past, and again when the session returns early
  // with events.
  do {
    Take(session_.WaitUntil(deadline));
  } while (std::chrono::steady_clock::now() < deadline);
}

void TerminalPlayer::OnFrameCompleted(pc::Machine& machine, uint32_t frame) {
  // An unset pause_after equals no frame, so without the option this always returns here.
  if (options_.pause_after != frame) return;
  writer_.Post(TakeSnapshot(machine));
  for (;;) {
    const TerminalEvents events = session_.WaitUntil(std::chrono::steady_clock::time_point::max());
    Take(events);
    // A resize alone does not end the pause; Take has already posted the redraw.
    if (!events.input.empty() || events.interrupt) return;
  }
}

void TerminalPlayer::OnRetraceStart(pc::Machine& machine, pc::Picoseconds when) {
  const bool virtual_clock = OnVirtualClock(options_);
  // On the virtual clock nothing waits: look for keys and signals here.
  if (virtual_clock) Take(session_.WaitUntil(std::chrono::steady_clock::now()));
  // On the virtual clock the schedule gets the same time twice, so real time spent drawing does
  // not count as delay.
  if (schedule_.Due(when, virtual_clock ? when : machine.TheClock().Now())) writer_.Post(TakeSnapshot(machine));
}

}  // namespace hosts
