#include "hosts/door/door_player.h"

#include <algorithm>

#include "hosts/display/display_capture.h"
#include "hosts/cells/ansi_bbs.h"
#include "hosts/cells/key_decoder.h"

namespace hosts {

namespace {
constexpr int kPicturesPerSecond = 35;
// Enough for the closing screen across a 300-baud line.
constexpr std::chrono::seconds kLongestFinish{30};
}  // namespace

DoorPlayer::DoorPlayer(const DoorOptions& options, DoorConnection& connection)
    : options_(options),
      connection_(connection),
      blocks_(ColourDepth::k16, options.ice_colours ? ColourDepth::k16 : ColourDepth::k8, true),
      painter_(ColourDepth::k16, blocks_.Blank(), kCodePage437, CellDialect::kAnsiBbs),
      schedule_(kPicturesPerSecond),
      budget_(connection.Budget(1.0 / kPicturesPerSecond)) {
  blocks_.Resize(options.columns, options.rows, options.fit);
}

void DoorPlayer::Type(const std::string& keys) {
  if (!machine_) return;
  for (const TerminalKey& key : DecodeKeys(keys)) {
    if (key.ctrl_break) {
      machine_->Keyboard().CtrlBreak();
    } else {
      machine_->Keyboard().Press(key.bios_key);
    }
  }
}

void DoorPlayer::WaitUntil(std::chrono::steady_clock::time_point deadline) {
  do {
    Type(connection_.WaitUntil(deadline));
  } while (std::chrono::steady_clock::now() < deadline);
}

void DoorPlayer::Draw(const pc::Machine& machine, bool whole) {
  // What is still on its way goes first; this picture is skipped.
  if (!whole && !connection_.Idle()) return;
  if (machine.InTextMode()) {
    blocks_.DrawText(machine.Text(), machine.TheDac().Colours(), grid_);
  } else {
    blocks_.DrawPicture(CaptureGraphics(machine), grid_);
  }
  out_.clear();
  painter_.Paint(grid_, out_, whole ? SIZE_MAX : budget_);
  connection_.Send(out_);
}

void DoorPlayer::OnFrameCompleted(pc::Machine& machine, uint32_t frame) {
  if (options_.pause_after != frame) return;
  Draw(machine, true);
  connection_.Drain(kLongestFinish);
  std::string keys;
  while (keys.empty()) keys = connection_.WaitUntil(std::chrono::steady_clock::time_point::max());
  Type(keys);
}

void DoorPlayer::OnRetraceStart(pc::Machine& machine, pc::Picoseconds when) {
  const bool virtual_clock = Scheduled(options_.run);
  // On the virtual clock nothing waits: keys are looked for here, and every
  // picture due is sent whole before the machine goes on.
  if (virtual_clock) Type(connection_.WaitUntil(std::chrono::steady_clock::now()));
  if (!schedule_.Due(when, virtual_clock ? when : machine.TheClock().Now())) return;
  Draw(machine, virtual_clock);
  if (virtual_clock) connection_.Drain(kLongestFinish);
}

void DoorPlayer::Finish(const pc::Machine& machine) {
  // Whatever half-sent picture was there goes: the screen is cleared. The
  // closing screen goes to the top left, as DOS leaves it, for the board to
  // go on under it.
  painter_.Invalidate();
  out_.clear();
  if (machine.InTextMode()) {
    blocks_.Resize(std::min(options_.columns, pc::kTextColumns), std::min(options_.rows, pc::kTextRows),
                   options_.fit);
    blocks_.DrawText(machine.Text(), machine.TheDac().Colours(), grid_);
    painter_.Paint(grid_, out_);
    const pc::TextScreen& text = machine.Text();
    out_ += "\x1b[" + std::to_string(std::min(options_.rows, text.cursor_row + 1)) + ';' +
            std::to_string(std::min(options_.columns, text.cursor_column + 1)) + 'H';
  }
  out_ += "\x1b[0m\x1b[?25h";
  connection_.Send(out_);
  connection_.Drain(kLongestFinish);
}

}  // namespace hosts
